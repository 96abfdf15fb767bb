/*
 * Locates and reads the transmission program's settings file and decides whether that program can
 * be used. CaminhoConfiguracaoTransvia picks the file, LeConfiguracaoTransvia reads the three keys
 * of section "Transvia" through ValorIni, and ConfereTransvia combines that read with the version
 * rule and a check that the library file exists under "Path". ClassificaSistema maps a platform
 * version record to a numeric code and a service-pack number, which DefinePastaBibliotecas then
 * tests.
 */
#include "shell/configuracao_transvia.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/texto.hpp"
#include "shell/inicializacao.hpp"

namespace velt {

namespace fs = std::filesystem;

namespace {

// Both names are trimmed and upper-cased before comparing, so "[ transvia ]" matches "Transvia".
bool mesmoNome(std::string_view a, std::string_view b) { return Maiusculas(Apara(a)) == Maiusculas(Apara(b)); }

// Numeric value of a text as the classic Val read it: leading blanks, then
// digits up to the first other character; 0 when none.
int valor(std::string_view s) {
    s = Apara(s);
    int v = 0;
    // Reading stops at the first non-digit: " 12x" gives 12, "x1" gives 0 and an empty text gives
    // 0.
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

fs::path CaminhoConfiguracaoTransvia() {
    std::error_code ec;
    // If the link cannot be read, the error code is set and the path comes back empty, which the
    // overload takes as having no installed fallback.
    return CaminhoConfiguracaoTransvia(fs::read_symlink("/proc/self/exe", ec));
}

fs::path CaminhoConfiguracaoTransvia(const fs::path& programa) {
    // The environment override is returned as it is, without checking that the file exists.
    if (const char* e = std::getenv("VELT2008_TRANSVIA_INI"); e && *e) return fs::path(e);
    fs::path doUsuario;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
        doUsuario = fs::path(x) / kArquivoConfiguracaoTransvia;
    } else {
        const char* home = std::getenv("HOME");
        // Without HOME, the user copy is looked for under ./.config, relative to the working
        // folder.
        doUsuario = fs::path(home && *home ? home : ".") / ".config" / kArquivoConfiguracaoTransvia;
    }
    std::error_code ec;
    // The user's file wins as soon as it exists; an error from exists counts as missing.
    if (fs::exists(doUsuario, ec) || programa.empty()) return doUsuario;
    const fs::path instalado = PastaPristinaPadrao(programa) / kArquivoConfiguracaoTransvia;
    // When neither file exists, the user path is returned, so later reads find nothing there and a
    // later write goes to the user's folder.
    return fs::exists(instalado, ec) ? instalado : doUsuario;
}

std::string ValorIni(std::string_view texto, std::string_view secao, std::string_view chave) {
    bool naSecao = false;
    while (!texto.empty()) {
        const auto fimLinha = texto.find('\n');
        std::string_view linha = texto.substr(0, fimLinha);
        // A last line without a newline is consumed whole and ends the loop.
        texto = fimLinha == std::string_view::npos ? std::string_view{} : texto.substr(fimLinha + 1);
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        // Tabs count as blanks.
        while (!linha.empty() && (linha.front() == ' ' || linha.front() == '\t')) linha.remove_prefix(1);
        while (!linha.empty() && (linha.back() == ' ' || linha.back() == '\t')) linha.remove_suffix(1);
        if (linha.empty() || linha.front() == ';' || linha.front() == '#') continue;
        if (linha.front() == '[') {
            const auto fecha = linha.find(']');
            // A header without "]" ends the current section without opening another; the name is
            // the text between the brackets.
            naSecao = fecha != std::string_view::npos && mesmoNome(linha.substr(1, fecha - 1), secao);
            continue;
        }
        // Keys above the first header, or in any other section, are skipped.
        if (!naSecao) continue;
        const auto igual = linha.find('=');
        // Only the first "=" splits the line, so a value may itself hold "=". The first matching
        // key found in a matching section is returned.
        if (igual == std::string_view::npos || !mesmoNome(linha.substr(0, igual), chave)) continue;
        std::string_view v = linha.substr(igual + 1);
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        // Quotes are stripped only when they stand at both ends; trailing blanks were already
        // trimmed with the line.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return std::string(v);
    }
    return {};
}

ConfiguracaoTransvia LeConfiguracaoTransvia(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return {};
    // A settings file is small; anything past 64 KiB is not read.
    std::string texto;
    texto.resize(64 * 1024);
    in.read(texto.data(), static_cast<std::streamsize>(texto.size()));
    // gcount is the number of bytes actually read, so a shorter file shrinks the buffer to its
    // real size.
    texto.resize(static_cast<std::size_t>(in.gcount()));
    ConfiguracaoTransvia c;
    // "Path" is read as at most 128 characters, as the program's buffer held.
    c.pasta = ValorIni(texto, "Transvia", "Path").substr(0, 128);
    c.versao = ValorIni(texto, "Transvia", "Versao");
    c.dados = ValorIni(texto, "Transvia", "Dados");
    return c;
}

bool VersaoTransviaAceita(std::string_view versao) {
    const int ano = valor(versao.substr(0, 4));
    // "200706" gives 2007 and 6 and is accepted, "200705" is refused, "2008" gives release 0 and
    // is accepted by its year, and "2011" is refused.
    const int release = versao.size() > 4 ? valor(versao.substr(4, 2)) : 0;
    return (ano == 2007 && release >= 6) || (ano > 2007 && ano <= 2010);
}

fs::path ArquivoBibliotecaTransvia(const ConfiguracaoTransvia& c) {
    return fs::path(std::string(Apara(c.pasta))) / kBibliotecaTransvia;
}

EstadoTransvia ConfereTransvia(const fs::path& arquivoIni, ConfiguracaoTransvia* lida) {
    std::error_code ec;
    if (!fs::exists(arquivoIni, ec)) return EstadoTransvia::SemConfiguracao;
    const ConfiguracaoTransvia c = LeConfiguracaoTransvia(arquivoIni);
    // The read values are handed back before the version check, so a caller can still show them
    // when the version is refused.
    if (lida) *lida = c;
    if (!VersaoTransviaAceita(c.versao)) return EstadoTransvia::VersaoRecusada;
    // The version is checked before the library, so a bad version is reported even if the library
    // is also missing.
    if (Apara(c.pasta).empty() || !fs::exists(ArquivoBibliotecaTransvia(c), ec)) return EstadoTransvia::SemBiblioteca;
    return EstadoTransvia::Pronto;
}

ClassificacaoSistema ClassificaSistema(const VersaoPlataforma& v) {
    ClassificacaoSistema c;
    if (v.familia == 1) {
        // In family 1 only the minor number counts: 0 gives 1, 10 gives 2, 90 gives 3, and
        // anything else gives 0.
        c.codigo = v.menor == 0 ? 1 : v.menor == 10 ? 2 : v.menor == 90 ? 3 : 0;
        return c;
    }
    // Families other than 1 and 2 keep the (0, 0) default.
    if (v.familia != 2) return c;
    switch (v.maior) {
        case 3: c.codigo = 4; break;
        case 4: c.codigo = 5; break;
        case 5: c.codigo = v.menor == 0 ? 6 : 7; break;
        case 6: c.codigo = 8; break;
        case 7: c.codigo = 9; break;
        default: c.codigo = 0;
    }
    // The text is cut at the first NUL, as it would be when it comes from a fixed-size buffer.
    std::string sp = v.servicePack.substr(0, v.servicePack.find('\0'));
    sp = Maiusculas(Apara(sp));
    for (int n = 1; n <= 7; ++n)
        if (sp == "SERVICE PACK " + std::to_string(n)) c.servicePack = n;
    return c;
}

// The default record has family 0, so this overload always returns (0, 0).
ClassificacaoSistema ClassificaSistema() { return ClassificaSistema(VersaoPlataforma{}); }

bool DefinePastaBibliotecas(const ClassificacaoSistema& c) {
    // Code 7 needs some service pack; codes 8 and 9 pass without one.
    return (c.codigo == 7 && c.servicePack > 0) || c.codigo == 8 || c.codigo == 9;
}

}  // namespace velt
