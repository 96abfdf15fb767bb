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

std::array<unsigned char, crypto_pwhash_SALTBYTES> salDe(const std::string& usuario) {
    std::array<unsigned char, crypto_pwhash_SALTBYTES> sal{};
    static constexpr unsigned char chave[] = "VELT2008-grupo-de-trabalho";
    crypto_generichash(sal.data(), sal.size(), reinterpret_cast<const unsigned char*>(usuario.data()),
                       usuario.size(), chave, sizeof chave - 1);
    return sal;
}

std::string hashSenha(const Credenciais& conta, unsigned long long ops, size_t mem) {
    auto sal = salDe(conta.usuario);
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
    const auto ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    SQLite::Statement ins(db, "INSERT INTO CONTA VALUES (?, ?, ?, ?)");
    ins.bind(1, conta.usuario);
    ins.bind(2, hashSenha(conta, ops, mem));
    ins.bind(3, static_cast<int64_t>(ops));
    ins.bind(4, static_cast<int64_t>(mem));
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
        auto calculado = hashSenha(conta, static_cast<unsigned long long>(q.getColumn(1).getInt64()),
                                   static_cast<size_t>(q.getColumn(2).getInt64()));
        if (guardado.size() != calculado.size() ||
            sodium_memcmp(guardado.data(), calculado.data(), guardado.size()) != 0)
            return ResultadoGrupo::ContaInvalida;
        return ResultadoGrupo::Ok;
    } catch (const std::exception&) {
        return ResultadoGrupo::ArquivoDanificado;
    }
}

}  // namespace velt
