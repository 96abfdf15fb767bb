#include "store/credenciais.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sodium.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace velt {

namespace {

// Picked by index and upper-cased; never shown or stored.
constexpr std::string_view kAlfabeto = "h4q8zk1xw3m9n0tj5rvb7dpc2ysfgla6e";
constexpr std::array<int, 8> kIndicesUsuario{11, 29, 31, 15, 26, 3, 20, 0};
constexpr std::array<int, 10> kIndicesSenha{7, 16, 12, 24, 1, 30, 19, 8, 23, 5};

template <size_t N>
std::string monta(const std::array<int, N>& indices) {
    std::string r;
    for (int i : indices) r += static_cast<char>(std::toupper(static_cast<unsigned char>(kAlfabeto[i])));
    return r;
}

std::string paraHex(const unsigned char* p, size_t n) {
    std::string s(n * 2 + 1, '\0');
    sodium_bin2hex(s.data(), s.size(), p, n);
    s.pop_back();
    return s;
}

void iniciaSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium não pôde ser iniciada");
}

constexpr unsigned char kDominio[] = "VELT2008-grupo-de-trabalho";

// A key of the user name under the program's own domain text.
template <size_t N>
std::array<unsigned char, N> chaveDoUsuario(const std::string& usuario) {
    std::array<unsigned char, N> k{};
    crypto_generichash(k.data(), k.size(), reinterpret_cast<const unsigned char*>(usuario.data()), usuario.size(),
                       kDominio, sizeof kDominio - 1);
    return k;
}

// The account check: the password under a keyed hash (BLAKE2b) keyed by the user
// name. The account is built into the program, so a memory-hard derivation
// would only slow every start-up down; this is a consistency check of the pair.
std::string hashConta(const Credenciais& conta) {
    const auto chave = chaveDoUsuario<crypto_generichash_KEYBYTES>(conta.usuario);
    std::array<unsigned char, 32> h{};
    crypto_generichash(h.data(), h.size(), reinterpret_cast<const unsigned char*>(conta.senha.data()),
                       conta.senha.size(), chave.data(), chave.size());
    return paraHex(h.data(), h.size());
}

// Workgroup files of earlier builds keep an Argon2id hash with its limits.
std::string hashArgon2(const Credenciais& conta, unsigned long long ops, size_t mem) {
    const auto sal = chaveDoUsuario<crypto_pwhash_SALTBYTES>(conta.usuario);
    std::array<unsigned char, 32> h{};
    if (crypto_pwhash(h.data(), h.size(), conta.senha.data(), conta.senha.size(), sal.data(), ops, mem,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("memória insuficiente para verificar a senha");
    return paraHex(h.data(), h.size());
}

}  // namespace

Credenciais MontaCredenciais() {
    Credenciais c{monta(kIndicesUsuario), monta(kIndicesSenha)};
    if (const char* u = std::getenv("VELT2008_USUARIO"); u && *u) c.usuario = u;
    if (const char* s = std::getenv("VELT2008_SENHA"); s && *s) c.senha = s;
    return c;
}

void CriaArquivoGrupoTrabalho(const std::string& caminho, const Credenciais& conta) {
    iniciaSodium();
    std::filesystem::remove(caminho);
    SQLite::Database db(caminho, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE CONTA (No_Usuario TEXT PRIMARY KEY, Ds_Hash TEXT NOT NULL, "
            "Nu_Operacoes INTEGER NOT NULL, Nu_Memoria INTEGER NOT NULL)");
    // Limits 0: the keyed hash (earlier files hold Argon2id limits there).
    SQLite::Statement ins(db, "INSERT INTO CONTA VALUES (?, ?, 0, 0)");
    ins.bind(1, conta.usuario);
    ins.bind(2, hashConta(conta));
    ins.exec();
}

ResultadoGrupo VerificaGrupoTrabalho(const std::string& caminho, const Credenciais& conta) {
    if (!std::filesystem::is_regular_file(caminho)) return ResultadoGrupo::ArquivoAusente;
    try {
        iniciaSodium();
        SQLite::Database db(caminho, SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT Ds_Hash, Nu_Operacoes, Nu_Memoria FROM CONTA WHERE No_Usuario = ?");
        q.bind(1, conta.usuario);
        if (!q.executeStep()) return ResultadoGrupo::ContaInvalida;
        std::string guardado = q.getColumn(0).getString();
        const auto ops = q.getColumn(1).getInt64(), mem = q.getColumn(2).getInt64();
        const std::string calculado =
            ops == 0 && mem == 0
                ? hashConta(conta)
                : hashArgon2(conta, static_cast<unsigned long long>(ops), static_cast<size_t>(mem));
        if (guardado.size() != calculado.size() ||
            sodium_memcmp(guardado.data(), calculado.data(), guardado.size()) != 0)
            return ResultadoGrupo::ContaInvalida;
        return ResultadoGrupo::Ok;
    } catch (const std::exception&) {
        return ResultadoGrupo::ArquivoDanificado;
    }
}

}  // namespace velt
