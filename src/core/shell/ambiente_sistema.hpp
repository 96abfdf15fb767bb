#pragma once
// What the start-up checks read from the platform: the user's regional
// settings, the installed fonts, the screen and the file system.
#include <filesystem>
#include <string>

namespace velt {

// The ten regional items compared at start-up (Windows names in comments).
struct ItensRegionais {
    std::string moedaDecimal;      // LOCALE_SMONDECIMALSEP
    std::string moedaMilhar;       // LOCALE_SMONTHOUSANDSEP
    std::string moedaAgrupamento;  // LOCALE_SMONGROUPING, e.g. "3;0"
    std::string moedaDigitos;      // LOCALE_ICURRDIGITS
    std::string decimal;           // LOCALE_SDECIMAL
    std::string milhar;            // LOCALE_STHOUSAND
    std::string agrupamento;       // LOCALE_SGROUPING
    std::string digitos;           // LOCALE_IDIGITS
    std::string separadorData;     // LOCALE_SDATE
    std::string formatoData;       // LOCALE_SSHORTDATE, e.g. "dd/MM/yyyy"
};

class AmbienteSistema {
public:
    virtual ~AmbienteSistema() = default;
    virtual ItensRegionais itensRegionais() = 0;
    // A family counts as installed when present or mapped to a metric-compatible family.
    virtual bool temFonte(const std::string& familia) = 0;
    // Screen width in pixels; a negative value when there is no screen.
    virtual int larguraTelaPixels() = 0;
    virtual bool pastaEmRede(const std::filesystem::path& pasta) = 0;
    // True when nothing can be written in the folder (read-only mount or no permission).
    virtual bool pastaSomenteLeitura(const std::filesystem::path& pasta);
};

// The user's locale as the process environment names it (LANG, LC_*), fonts
// through fontconfig, no screen.
class AmbienteSistemaPosix : public AmbienteSistema {
public:
    ItensRegionais itensRegionais() override;
    bool temFonte(const std::string& familia) override;
    int larguraTelaPixels() override { return -1; }
    bool pastaEmRede(const std::filesystem::path& pasta) override;
};

// "%d/%m/%Y" -> "dd/MM/yyyy"
std::string formatoDataWindows(const std::string& formatoPosix);

}  // namespace velt
