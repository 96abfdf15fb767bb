// The workgroup account: the file built for an account accepts that account
// only, cheaply enough to run at every start.
#include "apoio_testes.hpp"

#include "store/credenciais.hpp"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sodium.h>

#include <array>
#include <chrono>

using namespace velt;
using namespace velt::teste;

TEST(Credenciais, ContaDoArquivoERecusaDasOutras) {
    PastaTemporaria pasta(false);
    const std::string mdw = pasta.arquivo("grupo.mdw");
    const Credenciais conta{"USUARIO1", "SENHA12345"};
    // Writes a fresh workgroup file that holds only this account, and every case below is checked
    // against it.
    CriaArquivoGrupoTrabalho(mdw, conta);
    struct Caso {
        Credenciais c;
        ResultadoGrupo r;
    };
    // Only the exact account is accepted. A password that differs in its last character, another
    // user with the right password and an empty password all get the same ContaInvalida, so a
    // wrong user looks the same as a wrong password.
    const Caso casos[] = {{conta, ResultadoGrupo::Ok},
                          {{"USUARIO1", "SENHA12346"}, ResultadoGrupo::ContaInvalida},
                          {{"USUARIO2", "SENHA12345"}, ResultadoGrupo::ContaInvalida},
                          {{"USUARIO1", ""}, ResultadoGrupo::ContaInvalida}};
    // The user and the password are streamed into the failure message, so a failing case names
    // itself.
    for (const auto& c : casos) EXPECT_EQ(VerificaGrupoTrabalho(mdw, c.c), c.r) << c.c.usuario << "/" << c.c.senha;
    // A path with no file gives its own result, distinct from a refused account.
    EXPECT_EQ(VerificaGrupoTrabalho(pasta.arquivo("ausente.mdw"), conta), ResultadoGrupo::ArquivoAusente);

    // the check runs at every start-up: a hundred of them take well under a second
    const auto inicio = std::chrono::steady_clock::now();
    // ASSERT_EQ ends the test at the first failure, so a broken check is not repeated a hundred
    // times.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(VerificaGrupoTrabalho(mdw, conta), ResultadoGrupo::Ok);
    // Two seconds for a hundred runs allows an average of 20 ms per check.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
}

TEST(Credenciais, ArquivoDeVersaoAnteriorAindaAceito) {
    // A workgroup file of an earlier build: an Argon2id hash with its limits.
    PastaTemporaria pasta(false);
    const std::string mdw = pasta.arquivo("antigo.mdw");
    const Credenciais conta{"USUARIO1", "SENHA12345"};
    // sodium_init returns 0 on first success and 1 if it has already run. Only a negative value is
    // a failure, and it must succeed before any hashing.
    ASSERT_GE(sodium_init(), 0);
    std::array<unsigned char, crypto_pwhash_SALTBYTES> sal{};
    static constexpr unsigned char dominio[] = "VELT2008-grupo-de-trabalho";
    // The salt is not stored in the row: it is a generic hash of the user name keyed by the domain
    // string, with sizeof minus 1 leaving out the string's terminating zero. The same user
    // therefore always gets the same salt.
    crypto_generichash(sal.data(), sal.size(), reinterpret_cast<const unsigned char*>(conta.usuario.data()),
                       conta.usuario.size(), dominio, sizeof dominio - 1);
    std::array<unsigned char, 32> h{};
    // The minimum limits are written into the row next to the hash. Argon2id with other limits
    // yields another hash, so the Ok below needs verification to hash with these stored values.
    const auto ops = crypto_pwhash_OPSLIMIT_MIN;
    const auto mem = crypto_pwhash_MEMLIMIT_MIN;
    ASSERT_EQ(crypto_pwhash(h.data(), h.size(), conta.senha.data(), conta.senha.size(), sal.data(), ops, mem,
                            crypto_pwhash_ALG_ARGON2ID13),
              0);
    // 65 characters: two hex digits for each of the 32 hash bytes, plus the terminating zero that
    // sodium_bin2hex writes.
    std::array<char, 65> hex{};
    sodium_bin2hex(hex.data(), hex.size(), h.data(), h.size());
    {
        SQLite::Database db(mdw, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The earlier layout: one row per user, holding the hex hash and the two Argon2id limits
        // as integers.
        db.exec("CREATE TABLE CONTA (No_Usuario TEXT PRIMARY KEY, Ds_Hash TEXT NOT NULL, "
                "Nu_Operacoes INTEGER NOT NULL, Nu_Memoria INTEGER NOT NULL)");
        SQLite::Statement ins(db, "INSERT INTO CONTA VALUES (?, ?, ?, ?)");
        ins.bind(1, conta.usuario);
        ins.bind(2, std::string(hex.data()));
        ins.bind(3, static_cast<int64_t>(ops));
        ins.bind(4, static_cast<int64_t>(mem));
        ins.exec();
    }
    EXPECT_EQ(VerificaGrupoTrabalho(mdw, conta), ResultadoGrupo::Ok);
    // A different password for the same user is refused against this earlier file too.
    EXPECT_EQ(VerificaGrupoTrabalho(mdw, {"USUARIO1", "OUTRA"}), ResultadoGrupo::ContaInvalida);
}
