// Cross-check of CNPJValido and CPFValido against an independent validator (an
// npm package run under node) over a few thousand generated numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/integridade.hpp"
#include "base/validacao.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kPasta = fs::path(VELT_FONTE_DIR) / "tests" / "externo";

// Runs a shell command through popen and returns what it wrote to standard output; standard error
// is kept only if the command redirects it. saida, when given, receives pclose's status, so 0
// means the command exited with 0. It gets -1 when popen itself fails, and the returned text is
// then empty.
std::string roda(const std::string& comando, int* saida = nullptr) {
    std::string r;
    FILE* p = popen(comando.c_str(), "r");
    if (!p) {
        if (saida) *saida = -1;
        return r;
    }
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.append(buf, n);
    int st = pclose(p);
    if (saida) *saida = st;
    return r;
}

// Wraps a path in single quotes so the shell takes a path with spaces as one word.
std::string aspas(const std::string& s) { return "'" + s + "'"; }

// Numbers with right check digits, with one digit changed, and at random.
class Gerador {
public:
    // A fixed seed makes every run produce the same numbers, so a mismatch can be repeated.
    explicit Gerador(unsigned semente) : rng_(semente) {}

    std::string digitos(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + dist_(rng_));
        return s;
    }
    // The second call sees the first check digit already appended, so the 14th digit is computed
    // over 13 digits.
    static std::string completaCNPJ(std::string base12) {
        base12 += static_cast<char>('0' + velt::CalculaDigitoVerificador(base12, 13, 9));
        base12 += static_cast<char>('0' + velt::CalculaDigitoVerificador(base12, 14, 9));
        return base12;
    }
    // Same scheme for a 9-digit base: the tenth digit is computed over the base, the eleventh over
    // the base plus the tenth.
    static std::string completaCPF(std::string base9) {
        base9 += static_cast<char>('0' + velt::CalculaDigitoVerificador(base9, 10, 10));
        base9 += static_cast<char>('0' + velt::CalculaDigitoVerificador(base9, 11, 11));
        return base9;
    }
    // Adding 1..9 modulo 10 never gives back the same digit; for example, '7' with delta 5 becomes
    // (7+5)%10 = 2. s must not be empty.
    std::string alteraUmDigito(std::string s) {
        std::uniform_int_distribution<std::size_t> pos(0, s.size() - 1);
        std::uniform_int_distribution<int> delta(1, 9);
        std::size_t i = pos(rng_);
        s[i] = static_cast<char>('0' + (s[i] - '0' + delta(rng_)) % 10);
        return s;
    }
    // tipo 0 gives right check digits, 1 the same number with one digit changed, 2 fourteen random
    // digits. The branch is "0001" when dist_ draws 0..4, half the time; otherwise it is four
    // random digits, which can be "0000".
    std::string cnpj(int tipo) {
        std::string base = digitos(8) + (dist_(rng_) < 5 ? "0001" : digitos(4));
        std::string c = completaCNPJ(base);
        return tipo == 0 ? c : tipo == 1 ? alteraUmDigito(c) : digitos(14);
    }
    std::string cpf(int tipo) {
        std::string c = completaCPF(digitos(9));
        return tipo == 0 ? c : tipo == 1 ? alteraUmDigito(c) : digitos(11);
    }

private:
    std::mt19937 rng_;
    std::uniform_int_distribution<int> dist_{0, 9};
};

// True when every character equals the first, e.g. "11111111111"; s must not be empty.
bool todosIguais(const std::string& s) { return s.find_first_not_of(s[0]) == std::string::npos; }

}  // namespace

TEST(ValidacaoExterna, CNPJeCPFConferemComValidadorIndependente) {
    int st = 0;
    roda("node --version 2>/dev/null", &st);
    if (st != 0) GTEST_SKIP() << "node not available";
    if (!fs::exists(kPasta / "node_modules" / "cpf-cnpj-validator" / "package.json"))
        GTEST_SKIP() << "validator package not installed (npm ci --prefix tests/externo)";

    Gerador g(20080101u);
    std::vector<std::string> numeros;
    // i % 3 cycles through the three kinds, giving 500 of each for CNPJ and for CPF, and 3004
    // numbers with the four special ones.
    for (int i = 0; i < 1500; ++i) numeros.push_back(g.cnpj(i % 3));
    for (int i = 0; i < 1500; ++i) numeros.push_back(g.cpf(i % 3));
    // Numbers on which the two rule sets differ by design.
    const std::vector<std::string> cnpjFilialZero = {Gerador::completaCNPJ("112223330000"),
                                                     Gerador::completaCNPJ("987654320000")};
    const std::vector<std::string> cpfRepetidos = {"11111111111", "99999999999"};
    numeros.insert(numeros.end(), cnpjFilialZero.begin(), cnpjFilialZero.end());
    numeros.insert(numeros.end(), cpfRepetidos.begin(), cpfRepetidos.end());

    // The process id in the name keeps concurrent runs from sharing one input file.
    fs::path entrada = fs::temp_directory_path() / ("velt_documentos_" + std::to_string(::getpid()) + ".txt");
    {
        // The inner block closes the stream, flushing it, before node reads the file.
        std::ofstream f(entrada);
        for (const auto& n : numeros) f << n << '\n';
    }
    std::string saida = roda("cd " + aspas(kPasta.string()) + " && node valida_documentos.mjs < " +
                                 aspas(entrada.string()),
                             &st);
    // Removed before the assertion, so a failing status does not leave the file behind.
    fs::remove(entrada);
    ASSERT_EQ(st, 0) << saida;

    std::map<std::string, bool> externo;
    std::size_t ini = 0;
    // Splits on '\n'; a last line without a newline is read to the end, and a line with no space
    // is skipped. The flag "1" means valid; anything else means invalid.
    while (ini < saida.size()) {
        std::size_t fim = saida.find('\n', ini);
        if (fim == std::string::npos) fim = saida.size();
        std::string linha = saida.substr(ini, fim - ini);
        ini = fim + 1;
        auto sp = linha.find(' ');
        if (sp == std::string::npos) continue;
        externo[linha.substr(0, sp)] = linha.substr(sp + 1) == "1";
    }

    int comparados = 0, validos = 0, invalidos = 0;
    for (const auto& n : numeros) {
        // Every number needs an answer from the script; this also keeps externo[n] below from
        // inserting a default false.
        ASSERT_TRUE(externo.count(n)) << n;
        bool ehCNPJ = n.size() == 14;
        // Random CNPJ bases can also get branch "0000" (digits 8 to 11), so they are skipped
        // together with the special ones.
        if (todosIguais(n) || (ehCNPJ && n.substr(8, 4) == "0000")) continue;
        bool nosso = ehCNPJ ? velt::CNPJValido(n) : velt::CPFValido(n);
        EXPECT_EQ(nosso, externo[n]) << (ehCNPJ ? "CNPJ " : "CPF ") << n;
        ++comparados;
        (externo[n] ? validos : invalidos)++;
    }
    // The floors leave room for the skipped numbers; about a third of the numbers are built with
    // right check digits.
    EXPECT_GT(comparados, 2900);
    EXPECT_GT(validos, 900);    // both outcomes well represented
    EXPECT_GT(invalidos, 1500);

    // Our rules refuse the branch "0000"; the independent validator does not look at it.
    for (const auto& n : cnpjFilialZero) {
        // Both branch-"0000" numbers carry check digits from completaCNPJ, so only the branch rule
        // separates the two answers.
        EXPECT_TRUE(externo[n]) << n;
        EXPECT_FALSE(velt::CNPJValido(n)) << n;
    }
    // A CPF of one repeated digit has right check digits and passes our rule; the
    // independent validator keeps a list of such numbers.
    for (const auto& n : cpfRepetidos) {
        EXPECT_FALSE(externo[n]) << n;
        EXPECT_TRUE(velt::CPFValido(n)) << n;
    }
}
