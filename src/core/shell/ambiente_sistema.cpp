/*
 * Reads the user's regional settings through POSIX locale queries and rewrites them in the form
 * the start-up checks compare. It checks fonts through fontconfig and tests folders with statvfs,
 * access and statfs. Each call opens and frees its own locale or fontconfig patterns.
 */
#include "shell/ambiente_sistema.hpp"

#include <fontconfig/fontconfig.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include <array>
#include <cctype>
#include <climits>
#include <cstdint>

namespace velt {

// Maps %d, %e, %m, %Y, %y, %D and %F to date-pattern letters and copies everything else unchanged,
// a trailing lone '%' included. E.g. "%d.%m.%y" gives "dd.MM.yy".
std::string formatoDataWindows(const std::string& f) {
    std::string r;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%' || i + 1 >= f.size()) {
            r += f[i];
            continue;
        }
        switch (f[++i]) {
            case 'd': r += "dd"; break;
            case 'e': r += "d"; break;
            case 'm': r += "MM"; break;
            case 'Y': r += "yyyy"; break;
            case 'y': r += "yy"; break;
            case 'D': r += "MM/dd/yy"; break;
            case 'F': r += "yyyy-MM-dd"; break;
            default: r += '%'; r += f[i]; break;
        }
    }
    return r;
}

namespace {

std::string agrupamentoTexto(const char* g) {
    // POSIX grouping bytes (3, 3) -> "3;3"
    std::string r;
    // Stops at a zero byte or at CHAR_MAX, which ends a POSIX grouping; a null pointer gives an
    // empty string. E.g. 3 followed by CHAR_MAX gives "3".
    for (const char* p = g; p && *p && *p != CHAR_MAX; ++p) {
        if (!r.empty()) r += ';';
        r += std::to_string(static_cast<int>(*p));
    }
    return r;
}

}  // namespace

ItensRegionais AmbienteSistemaPosix::itensRegionais() {
    ItensRegionais it;
    // Uses the environment's locale, else "C"; if neither opens, every field stays empty.
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!loc) loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (!loc) return it;
    it.moedaDecimal = nl_langinfo_l(MON_DECIMAL_POINT, loc);
    it.moedaMilhar = nl_langinfo_l(MON_THOUSANDS_SEP, loc);
    it.moedaAgrupamento = agrupamentoTexto(nl_langinfo_l(MON_GROUPING, loc));
    const char fd = *nl_langinfo_l(FRAC_DIGITS, loc);
    // CHAR_MAX means the locale leaves the digit count unspecified, which gives an empty string.
    it.moedaDigitos = fd == CHAR_MAX ? "" : std::to_string(static_cast<int>(fd));
    it.decimal = nl_langinfo_l(RADIXCHAR, loc);
    it.milhar = nl_langinfo_l(THOUSEP, loc);
    it.agrupamento = agrupamentoTexto(nl_langinfo_l(GROUPING, loc));
    // POSIX numbers carry no fixed number of decimals: the currency's stands in.
    it.digitos = it.moedaDigitos;
    const std::string dfmt = nl_langinfo_l(D_FMT, loc);
    it.formatoData = formatoDataWindows(dfmt);
    // The first non-letter of the converted format is the separator: "dd/MM/yyyy" gives "/", and a
    // format with none leaves it empty.
    for (char c : it.formatoData)
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            it.separadorData = std::string(1, c);
            break;
        }
    freelocale(loc);
    return it;
}

// Asks fontconfig for its best match and accepts it only when the matched family is the one asked
// for or its compatible family from the table. The table entry without a compatible family
// searches "sans-serif" and accepts any named match.
bool AmbienteSistemaPosix::temFonte(const std::string& familia) {
    struct Equivalente {
        const char* familia;
        const char* compativel;
    };
    static constexpr std::array<Equivalente, 4> equivalentes{{{"Arial", "Liberation Sans"},
                                                              {"Courier New", "Liberation Mono"},
                                                              {"Times New Roman", "Liberation Serif"},
                                                              {"MS Sans Serif", nullptr}}};
    std::string procurada = familia;
    const char* compativel = familia.c_str();
    bool qualquerSemSerifa = false;
    for (const auto& e : equivalentes)
        if (familia == e.familia) {
            compativel = e.compativel;
            qualquerSemSerifa = e.compativel == nullptr;
        }
    if (qualquerSemSerifa) procurada = "sans-serif";

    if (!FcInit()) return false;
    FcPattern* padrao = FcNameParse(reinterpret_cast<const FcChar8*>(procurada.c_str()));
    if (!padrao) return false;
    FcConfigSubstitute(nullptr, padrao, FcMatchPattern);
    FcDefaultSubstitute(padrao);
    FcResult res;
    FcPattern* achado = FcFontMatch(nullptr, padrao, &res);
    bool ok = false;
    if (achado) {
        FcChar8* nome = nullptr;
        if (FcPatternGetString(achado, FC_FAMILY, 0, &nome) == FcResultMatch && nome) {
            const std::string n(reinterpret_cast<const char*>(nome));
            ok = qualquerSemSerifa ? !n.empty() : (n == familia || (compativel && n == compativel));
        }
        FcPatternDestroy(achado);
    }
    FcPatternDestroy(padrao);
    return ok;
}

// A read-only mount answers true at once. Otherwise the folder is read-only when write access is
// refused for any reason but a missing path, so a missing folder gives false. A failing statvfs
// falls through to the access test.
bool AmbienteSistema::pastaSomenteLeitura(const std::filesystem::path& pasta) {
    struct statvfs v{};
    if (statvfs(pasta.c_str(), &v) == 0 && (v.f_flag & ST_RDONLY)) return true;
    return ::access(pasta.c_str(), W_OK) != 0 && errno != ENOENT;
}

bool AmbienteSistemaPosix::pastaEmRede(const std::filesystem::path& pasta) {
    struct statfs s{};
    // A folder that cannot be queried counts as local; otherwise its file-system type is compared
    // with the table.
    if (statfs(pasta.c_str(), &s) != 0) return false;
    static constexpr std::array<uint32_t, 9> redes{0x6969u,     0x517Bu,     0xFF534D42u, 0xFE534D42u, 0x73757245u,
                                                   0x5346414Fu, 0x01021997u, 0x564Cu,     0x00C36400u};
    const auto tipo = static_cast<uint32_t>(s.f_type);
    for (auto r : redes)
        if (r == tipo) return true;
    return false;
}

}  // namespace velt
