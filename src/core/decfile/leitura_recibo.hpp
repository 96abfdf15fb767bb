#pragma once
// LerRecibo: the checks of a delivered declaration's folder before its receipt
// is printed. The declaration file's receipt block (REC, REC000, REC001 to
// REC012, RECREP, R9) is read back and checked with the chained codes; the
// receipt file beside it is checked line by line and its receipt number
// authenticated (VA5).
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/moeda.hpp"
#include "decfile/arquivo_recibo.hpp"

namespace velt {

struct Programa;

// What the receipt printout reads.
struct ReciboLido {
    std::filesystem::path arquivoDeclaracao;
    std::string valorCabecalho;                  // header positions 102 to 111
    std::map<std::string, std::string> rec;      // REC fields by column (LayoutLinhaREC)
    std::array<Moeda, 10> dadosSimples{};        // REC000
    std::string linha11, linha12;                // REC000
    std::array<std::array<Moeda, 5>, 12> meses{};  // REC001 to REC012
    std::map<std::string, std::string> representante;  // RECREP fields by column
    std::optional<ArquivoRecibo> arquivoRecibo;  // when a receipt file lies beside it

    // A REC or RECREP field trimmed ("" when absent).
    std::string campo(const std::string& coluna) const;
    std::string campoRepresentante(const std::string& coluna) const;
    // The ten header digits and their two check digits: the number a rectifying
    // declaration quotes.
    std::string numeroReciboRetificacao() const;
    // Penalty model of the receipt file's line 3: '0' without a notice.
    char modeloMulta() const;
};

// Why a folder's receipt cannot be printed: the message shown.
struct AvisoRecibo {
    std::string codigo;  // a message of the table, or empty for the fixed text
    std::string texto;   // the fixed text
    int botoes = 16;
    std::string titulo;
};

inline constexpr const char* kReciboDanificado = "O arquivo de Complemento do Recibo está danificado.";
inline constexpr const char* kTituloImprimirRecibo = "Imprimir Recibo";

using ResultadoLeituraRecibo = std::variant<ReciboLido, AvisoRecibo>;

// The checks of LerRecibo on the folder of a written declaration. `raizUnidade`:
// the folder is the root of a removable drive, whose name is not compared with
// the declaration file's.
ResultadoLeituraRecibo ConfereRecibo(const std::filesystem::path& pasta, const std::string& anoExercicio,
                                     bool raizUnidade = false);

// ConfereRecibo, showing the message of a failure through the program's messages.
std::optional<ReciboLido> LerRecibo(Programa& p, const std::filesystem::path& pasta, bool raizUnidade = false);
void MostraAvisoRecibo(Programa& p, const AvisoRecibo& aviso);

// The receipt file that belongs to a declaration file among a folder's names:
// the same name with extension ".REC", else its first eight characters + ".REC"
// (case ignored). Empty when none.
std::string ReciboDaDeclaracao(const std::string& nomeDeclaracao, const std::vector<std::string>& nomes);

// The receipt file beside a declaration file (ReciboDaDeclaracao among the
// regular files of its folder), as it is named there.
std::optional<std::filesystem::path> ProcuraRecibo(const std::filesystem::path& arquivoDeclaracao);

}  // namespace velt
