#pragma once
// Shared tests of documents, dates, numbers and process numbers. None of them
// touches the database or the user; results are values for the caller to report.
#include <string>
#include <string_view>

namespace velt {

// "" when valid; otherwise "CNPJ ausente. " (empty), "CNPJ inválido. " (not 14
// digits, or all zeros) or "CNPJ inválido." (check digits wrong).
std::string ValidaCNPJ(std::string_view cnpj);
// Both CPF check digits right (11 digits required).
bool ValidaCPF(std::string_view cpf);
// 11 characters, not "00000000000", no blank, `ValidaCPF`.
bool CPFValido(std::string_view cpf);
// 14 characters, no blank, branch (characters 9 to 12) not "0000", both check
// digits right. Callers whose rule trims the text pass it trimmed.
bool CNPJValido(std::string_view cnpj);

// "" when valid; "Data ausente.", "Dia inválido." (29 February of a year not
// divisible by 4) or "Data inválida.".
std::string ValidaData(std::string_view ddmmaaaa);
// "" when valid, " Data inválida." otherwise (29 February always passes).
std::string ValidaDiaMes(std::string_view ddmm);
// 0 equal, 1 the first later, 2 the first earlier (ddmmyyyy texts).
int ComparaDatas(std::string_view data1, std::string_view data2);

// Character class: 0 empty, 1 digits, 2 digits with letters or blanks, 3 letters
// and blanks, 4 any other character, 5 only blanks, 6 "-" followed by digits.
int TipoConteudo(std::string_view texto);
// True when the text is not empty and shorter than `minimo`, longer than 8, or
// not only digits.
bool NumeroInvalido(std::string_view texto, int minimo);

// Administrative process number (15 or 17 digits) check: true when the trimmed
// number is not empty and has a blank, another length, or wrong check digits.
bool NumeroProcessoInvalido(std::string_view numero);

struct ResultadoProcesso {
    // Kind "1": 0 valid, 1 invalid. Kind "2" (DComp): 0 valid; 1 length, blank,
    // zeros or check digits; 3 character 17 not "1"; 2 characters 21 and 22 do not
    // match the declaration's CNPJ; 4 character 18 neither "3" nor "7".
    int codigo = 0;
    // The trimmed number; for kind "1", a valid 17-digit number beginning with
    // "00" comes back without those two digits.
    std::string numero;
};
ResultadoProcesso CriticaNumeroProcesso(std::string_view numero, std::string_view tipo,
                                        std::string_view cnpjDeclaracao = {});

// Modulo-11 test of the digit at 1-based position `posicao` with top weight
// `pesoMaximo`: the digit weighs 1, the ones before it 2, 3, ... leftwards (back to
// 2 past the top weight); passes when the sum modulo 11 is 0, or 1 with the digit 0.
bool TesteModulo11(std::string_view digitos, int posicao, int pesoMaximo);
// Receipt number of a rectified declaration: 12 digits after trimming, not all
// zeros, positions 11 and 12 passing `TesteModulo11` with top weight 9.
bool ValidaReciboRetificadora(std::string_view recibo);
// The 12-digit receipt number for rectification: the ten digits followed by their
// two check digits.
std::string NumeroReciboRetificacao(std::string_view dezDigitos);

// Date of the import rules: eight digits ddmmyyyy, not zero, year not "0000",
// month 1 to 12, day within the month (29 February when the year is divisible by 4).
bool DataValida(std::string_view ddmmaaaa);
// Exclusion date ddmm of an import: four characters after trimming, a valid date
// with the fiscal year, month 1 to 6.
bool ValidaDataExclusao(std::string_view ddmm, std::string_view anoExercicio);

}  // namespace velt
