#pragma once
// The layout of the REC and RECREP lines of the declaration file's receipt
// block, shared by the writer (GravarRecibo) and the reader (LerRecibo).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/moeda.hpp"

namespace velt {

// How a field is filled when the line is written.
enum class FormaCampoRecibo {
    Texto,          // the column as stored, space-filled or cut to the width
    Zeros,          // the column zero-filled ("00", "0000")
    NumeroZeros,    // FormataN of the column, zero-filled
    Numero,         // FormataN of the column
    Minusculas,     // the column in lower case
    Fixo,           // a constant text
    AnoReferencia,  // AnoCalendario or AnoExercicio by the situation
    Retificadora,   // "0" when In_Retificadora is "0", otherwise "1"
    Cabecalho,      // characters of the header line
};

struct CampoRecibo {
    const char* nome;  // the column written (the key under which the reader keeps it)
    int largura;
    FormaCampoRecibo forma;
    const char* fixo = "";   // Fixo: the text
    int posCabecalho = 0;    // Cabecalho: 0-based position in the header
};

// Names of the REC fields that do not come from a column.
inline constexpr const char* kRecAnoReferencia = "AnoReferencia";
inline constexpr const char* kRecTabela = "TabelaSimples";           // header 162-163
inline constexpr const char* kRecTotalSimples = "TotalSimplesDevido";  // header 164-177
inline constexpr const char* kRecNumeroControle = "NumeroControle";   // header 238-251

const std::vector<CampoRecibo>& LayoutLinhaREC();     // 587 characters
const std::vector<CampoRecibo>& LayoutLinhaRECREP();  // 311 characters

// Fields of a line cut by its layout: name -> text as written (UTF-8, untrimmed).
// Fields beyond the end of a short line are empty.
std::map<std::string, std::string> LeCamposRecibo(std::string_view linha, const std::vector<CampoRecibo>& layout);

// The total Simples due of REC fields (kRecTotalSimples: centavos, a leading "-"
// when negative); 0 when the field is not a number.
Moeda TotalSimplesDevidoREC(const std::map<std::string, std::string>& campos);

}  // namespace velt
