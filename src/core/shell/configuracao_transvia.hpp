#pragma once
// The transmission program's settings file (transvia.ini): where it lies, the
// keys of its section "Transvia", the version rule and the library file.
#include <filesystem>
#include <string>
#include <string_view>

namespace velt {

inline constexpr const char* kArquivoConfiguracaoTransvia = "transvia.ini";
inline constexpr const char* kBibliotecaTransvia = "libkorvex21.so";

// VELT2008_TRANSVIA_INI when set; otherwise transvia.ini in $XDG_CONFIG_HOME
// (default ~/.config), or, while the user has none, the installed one beside
// the program's delivered files (share/velt2008/transvia.ini).
std::filesystem::path CaminhoConfiguracaoTransvia();
// The same for the program file `programa` (empty: no installed fallback).
std::filesystem::path CaminhoConfiguracaoTransvia(const std::filesystem::path& programa);

// The value of `chave` in `[secao]` of an INI text; empty when absent. Section
// and key names ignore case; blanks around names and values, CR line ends and
// comment lines (";" or "#") are tolerated.
std::string ValorIni(std::string_view texto, std::string_view secao, std::string_view chave);

struct ConfiguracaoTransvia {
    std::string pasta;   // "Path": the folder of the program and its library
    std::string versao;  // "Versao": four digits of a year, two of a release
    std::string dados;   // "Dados": the stand-in's own data folder (optional)
};

// The section "Transvia" of the file; every key empty when the file is missing.
ConfiguracaoTransvia LeConfiguracaoTransvia(const std::filesystem::path& arquivo);

// Year 2007 with release 06 or later, or any version of 2008 to 2010.
bool VersaoTransviaAceita(std::string_view versao);

// The trimmed "Path" followed by "/libkorvex21.so".
std::filesystem::path ArquivoBibliotecaTransvia(const ConfiguracaoTransvia& c);

// Why the transmission program cannot be used, or Pronto.
enum class EstadoTransvia { Pronto, SemConfiguracao, VersaoRecusada, SemBiblioteca };
EstadoTransvia ConfereTransvia(const std::filesystem::path& arquivoIni, ConfiguracaoTransvia* lida = nullptr);

// The platform classification: system code and service-pack number.
struct VersaoPlataforma {
    int familia = 0, maior = 0, menor = 0;
    std::string servicePack;
};
struct ClassificacaoSistema {
    int codigo = 0;
    int servicePack = 0;
};
ClassificacaoSistema ClassificaSistema(const VersaoPlataforma& v);
// This platform matches no row of the table: (0, 0).
ClassificacaoSistema ClassificaSistema();
// Whether the library-loading folder is set to "Path" around the call.
bool DefinePastaBibliotecas(const ClassificacaoSistema& c);

}  // namespace velt
