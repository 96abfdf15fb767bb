#pragma once
// The receipt file (".REC") that the transmission leaves beside a delivered
// declaration file: four lines, each ending with the running value of
// CalcHash10Recibo over the bare texts, from 0.
//   1: 16 characters (CNPJ + "08")
//   2: 121 characters: 1-14 CNPJ, 17-24 delivery date ddmmyyyy, 25-30 time hhmmss,
//      31-40 the declaration's code (header 102-111), 60-69 receipt number,
//      72 kind digit, 73-74 and 75-77 signing codes, 78-91 certificate holder
//   3: 252 characters of penalty data ("NL" + the fields below), or "TC" + blanks
//   4: 48 characters: CNPJ + receipt number
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/moeda.hpp"

namespace velt {

// Penalty data of a late delivery (line 3). Dates are ddmmyyyy.
struct DadosMulta {
    char modelo = '0';  // '0' no notice; '1', '2', '3' the notice's model
    int mesesAtraso = 0;
    Moeda valorApurado;
    char indicadorReducao = '0';
    std::string vencimento;
    Moeda valorPagamento;
    std::string periodoApuracao;
    std::string prazoEntrega;
    std::string matriculaAuditor;
    std::string local;
    std::string nomeAuditor;
    std::string cargoAuditor;
    std::string outraData;
    std::string codigoUnidade;    // 7 digits
    std::string codigoMunicipio;  // 4 digits
};

struct ArquivoRecibo {
    std::string cnpj;               // 14 digits
    std::string dataEntrega;        // ddmmyyyy
    std::string horaEntrega;        // hhmmss
    std::string codigoDeclaracao;   // header positions 102 to 111
    std::string numeroRecibo;       // 10 digits
    char tipo = '1';                // kind digit of line 2
    std::string codigoVersao;       // positions 73 to 74
    std::string codigoVersao2;      // positions 75 to 77
    std::string certificado;        // CPF or CNPJ of the signer, empty when unsigned
    std::optional<DadosMulta> multa;  // absent: a "TC" line 3
};

// The four lines, each with its ten digits (UTF-8; the file is Windows-1252).
std::vector<std::string> MontaLinhasRecibo(const ArquivoRecibo& r);
// Writes the file atomically; throws std::runtime_error on failure.
void GravaArquivoRecibo(const std::filesystem::path& caminho, const ArquivoRecibo& r);
// The same, reporting the failure in `ec`.
void GravaArquivoRecibo(const std::filesystem::path& caminho, const ArquivoRecibo& r, std::error_code& ec);

// Reads and checks a receipt file: line lengths, codes and chain. Empty when the
// file is missing, unreadable or damaged.
std::optional<ArquivoRecibo> LeArquivoRecibo(const std::filesystem::path& caminho);
// The same over lines already read (UTF-8, without line ends).
std::optional<ArquivoRecibo> InterpretaLinhasRecibo(const std::vector<std::string>& linhas);

// The signing-version text derived from line 2.
std::string VersaoAssinatura(const ArquivoRecibo& r);

}  // namespace velt
