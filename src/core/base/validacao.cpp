/*
 * Checks Brazilian identifiers, dates and process numbers held as plain digit text; dates are
 * DDMMYYYY. Some checks return a message that is empty when the value passes, others return a
 * bool. CPF and administrative process numbers use the modulo 11 sums written here, while CNPJ,
 * retification receipts and 24-digit process numbers use CalculaDigitoVerificador.
 */
#include "base/validacao.hpp"

#include <algorithm>

#include "base/integridade.hpp"
#include "base/texto.hpp"

namespace velt {

namespace {


bool temBranco(std::string_view t) { return t.find(' ') != std::string_view::npos; }

bool soZeros(std::string_view t) { return t.find_first_not_of('0') == std::string_view::npos; }

// Assumes digits only; each caller tests SoDigitos on the text first.
int numero(std::string_view t) {
    int n = 0;
    for (char c : t) n = n * 10 + (c - '0');
    return n;
}

char digito(int d) { return static_cast<char>('0' + d); }

// bissextoPorQuatro treats every fourth year as leap; otherwise the Gregorian rule holds, so
// February 1900 has 28 days under false and 29 under true.
int diasNoMes(int mes, int ano, bool bissextoPorQuatro) {
    switch (mes) {
        case 4: case 6: case 9: case 11: return 30;
        case 2:
            if (bissextoPorQuatro) return ano % 4 == 0 ? 29 : 28;
            return (ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0)) ? 29 : 28;
        default: return 31;
    }
}

// Both CNPJ check digits over 14 digits.
bool digitosCNPJ(std::string_view c) {
    return CalculaDigitoVerificador(c, 13, 9) == c[12] - '0' && CalculaDigitoVerificador(c, 14, 9) == c[13] - '0';
}

// Check digits of an administrative process number at position p (1-based) over
// the digits before it: weights 2, 3, 4, ... without wrap; r = 0 gives 1, r = 1 gives 0.
int digitoProcesso(std::string_view t, std::size_t p) {
    int soma = 0;
    int peso = 2;
    // Walks from position p - 1 back to the first digit with weights 2, 3, 4 and no cap: "123"
    // with p = 4 gives 3·2 + 2·3 + 1·4 = 16, r = 5, digit 6.
    for (std::size_t i = p - 1; i-- > 0;) soma += (t[i] - '0') * peso++;
    int r = soma % 11;
    return r == 0 ? 1 : r == 1 ? 0 : 11 - r;
}

}  // namespace

std::string ValidaCNPJ(std::string_view cnpj) {
    // Only an all-blank value counts as absent; a padded value is judged as given, so " 123" fails
    // the length test.
    if (Apara(cnpj).empty()) return "CNPJ ausente. ";
    if (cnpj.size() != 14 || !SoDigitos(cnpj) || soZeros(cnpj)) return "CNPJ inválido. ";
    if (!digitosCNPJ(cnpj)) return "CNPJ inválido.";
    return {};
}

bool ValidaCPF(std::string_view cpf) {
    if (cpf.size() != 11 || !SoDigitos(cpf)) return false;
    // Each sum includes the check digit itself; remainder 0 passes, and remainder 1 passes only
    // when that last weighted digit is 0.
    auto passa = [&](int ate) {  // digits 1..ate weighted ate..1
        int soma = 0;
        for (int i = 0; i < ate; ++i) soma += (cpf[i] - '0') * (ate - i);
        int r = soma % 11;
        return r == 0 || (r == 1 && cpf[ate - 1] == '0');
    };
    return passa(10) && passa(11);
}

bool CPFValido(std::string_view cpf) {
    // Eleven zeros would pass ValidaCPF, since every sum is 0, so they are refused here.
    return cpf.size() == 11 && cpf != "00000000000" && !temBranco(cpf) && ValidaCPF(cpf);
}

bool CNPJValido(std::string_view cnpj) {
    // Only positions 9 to 12 all zero are refused here, not the whole number.
    if (cnpj.size() != 14 || temBranco(cnpj) || cnpj.substr(8, 4) == "0000" || !SoDigitos(cnpj)) return false;
    return digitosCNPJ(cnpj);
}

std::string ValidaData(std::string_view d) {
    static const std::string invalida = "Data inválida.";
    if (Apara(d).empty()) return "Data ausente.";
    if (d.size() != 8 || !SoDigitos(d)) return invalida;
    int dia = numero(d.substr(0, 2)), mes = numero(d.substr(2, 2)), ano = numero(d.substr(4, 4));
    // Tested before the range checks with the every-fourth-year rule: 29022023 gives "Dia
    // inválido.", while 29021900 passes here and fails below by the Gregorian rule.
    if (dia == 29 && mes == 2 && ano % 4 != 0) return "Dia inválido.";
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12) return invalida;
    if (ano == 0 || dia > diasNoMes(mes, ano, false)) return invalida;
    return {};
}

std::string ValidaDiaMes(std::string_view d) {
    static const std::string invalida = " Data inválida.";
    if (d.size() != 4 || !SoDigitos(d)) return invalida;
    int dia = numero(d.substr(0, 2)), mes = numero(d.substr(2, 2));
    if (mes < 1 || mes > 12 || dia < 1) return invalida;
    // February allows 29 without a year; the year given to diasNoMes matters only for February,
    // which never reaches it.
    int limite = mes == 2 ? 29 : diasNoMes(mes, 2000, true);
    return dia > limite ? invalida : std::string();
}

int ComparaDatas(std::string_view a, std::string_view b) {
    // Reorders DDMMYYYY as YYYYMMDD so a string compare orders the dates: "31122023" against
    // "01012024" compares "20231231" with "20240101" and gives 2, a before b.
    auto chave = [](std::string_view d) {
        std::string k(d.size() > 4 ? d.substr(4) : std::string_view());
        k += d.substr(std::min<std::size_t>(2, d.size()), 2);
        k += d.substr(0, 2);
        return k;
    };
    std::string ka = chave(a), kb = chave(b);
    if (ka.size() != kb.size()) {  // shorter years first, as numbers
        std::size_t n = std::max(ka.size(), kb.size());
        ka.insert(0, n - ka.size(), '0');
        kb.insert(0, n - kb.size(), '0');
    }
    int c = ka.compare(kb);
    return c == 0 ? 0 : c > 0 ? 1 : 2;
}

// 0 empty, 5 only spaces, 1 only digits, 3 letters or spaces without digits, 2 digits with letters
// or spaces, 6 a leading minus followed only by digits, 4 anything with another character.
int TipoConteudo(std::string_view t) {
    if (t.empty()) return 0;
    if (t.find_first_not_of(' ') == std::string_view::npos) return 5;
    bool digitos = false, letras = false, brancos = false, outros = false, menos = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9')
            digitos = true;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            letras = true;
        else if (c == ' ')
            brancos = true;
        else if (c == '-' && i == 0)
            menos = true;
        else
            outros = true;
    }
    if (outros) return 4;
    if (menos) return (digitos && !letras && !brancos) ? 6 : 4;
    if (!letras && !brancos) return 1;
    if (!digitos) return 3;
    return 2;
}

bool NumeroInvalido(std::string_view t, int minimo) {
    // Empty text is not invalid; otherwise it needs between `minimo` and 8 digits.
    if (t.empty()) return false;
    return static_cast<int>(t.size()) < minimo || t.size() > 8 || !SoDigitos(t);
}

bool NumeroProcessoInvalido(std::string_view numero) {
    std::string_view t = Apara(numero);
    if (t.empty()) return false;
    if (temBranco(t) || (t.size() != 15 && t.size() != 17) || !SoDigitos(t)) return true;
    // 15 digits carry check digits at positions 14 and 15, 17 digits at 16 and 17; each is
    // computed over every digit before it, so the second includes the first.
    std::size_t p = t.size() == 15 ? 14 : 16;
    return digitoProcesso(t, p) != t[p - 1] - '0' || digitoProcesso(t, p + 1) != t[p] - '0';
}

ResultadoProcesso CriticaNumeroProcesso(std::string_view numero, std::string_view tipo,
                                        std::string_view cnpjDeclaracao) {
    std::string_view t = Apara(numero);
    ResultadoProcesso r{0, std::string(t)};
    if (tipo == "1") {
        // Type 1: empty passes and "0" fails; a 17-digit number starting "00" is returned without
        // those two digits.
        if ((!t.empty() && t.size() != 15 && t.size() != 17) || NumeroProcessoInvalido(t) || t == "0") {
            r.codigo = 1;
        } else if (t.size() == 17 && t.starts_with("00")) {
            r.numero = std::string(t.substr(2));
        }
        return r;
    }
    // Any other type, and an empty type-2 number, come back unchanged with code 0.
    if (tipo != "2" || t.empty()) return r;
    // Type 2 codes: 1 bad format or check digits at 23 and 24; 3 position 17 is not "1"; 2
    // positions 21 and 22 differ from the digits computed over the first 8 of the declaration CNPJ
    // followed by the first 10 of the number; 4 position 18 is neither "3" nor "7".
    if (t.size() != 24 || !SoDigitos(t) || soZeros(t) || CalculaDigitoVerificador(t, 23, 9) != t[22] - '0' ||
        CalculaDigitoVerificador(t, 24, 9) != t[23] - '0') {
        r.codigo = 1;
        return r;
    }
    if (t[16] != '1') {
        r.codigo = 3;
        return r;
    }
    std::string base(cnpjDeclaracao.substr(0, 8));
    base += t.substr(0, 10);
    int d1 = CalculaDigitoVerificador(base, 19, 9);
    base += digito(d1);
    int d2 = CalculaDigitoVerificador(base, 20, 9);
    // A cnpjDeclaracao shorter than 8 characters leaves base short of 19 and gives code 2.
    if (base.size() != 19 || !SoDigitos(base) || t[20] != digito(d1) || t[21] != digito(d2)) {
        r.codigo = 2;
        return r;
    }
    if (t[17] != '3' && t[17] != '7') r.codigo = 4;
    return r;
}

bool TesteModulo11(std::string_view d, int posicao, int pesoMaximo) {
    if (posicao < 1 || static_cast<std::size_t>(posicao) > d.size() || !SoDigitos(d.substr(0, posicao)))
        return false;
    // The check digit enters with weight 1 and the digits before it take 2 up to pesoMaximo,
    // cycling from the right; a valid number leaves remainder 0, or 1 when the check digit is 0.
    int soma = d[posicao - 1] - '0';
    int peso = 2;
    for (int i = posicao - 1; i-- > 0;) {
        soma += (d[i] - '0') * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    int r = soma % 11;
    return r == 0 || (r == 1 && d[posicao - 1] == '0');
}

bool ValidaReciboRetificadora(std::string_view recibo) {
    std::string_view t = Apara(recibo);
    // Twelve digits, not all zero, whose positions 11 and 12 pass with weights cycling up to 9.
    return t.size() == 12 && SoDigitos(t) && !soZeros(t) && TesteModulo11(t, 11, 9) && TesteModulo11(t, 12, 9);
}

// Appends two check digits to `dez`; the second is computed over the first as well.
std::string NumeroReciboRetificacao(std::string_view dez) {
    std::string r(dez);
    r += digito(CalculaDigitoVerificador(r, static_cast<int>(r.size()) + 1, 9));
    r += digito(CalculaDigitoVerificador(r, static_cast<int>(r.size()) + 1, 9));
    return r;
}

bool DataValida(std::string_view d) {
    // Year 0000 is refused; February follows the every-fourth-year rule here, unlike ValidaData.
    if (d.size() != 8 || !SoDigitos(d) || soZeros(d) || d.substr(4) == "0000") return false;
    int dia = numero(d.substr(0, 2)), mes = numero(d.substr(2, 2)), ano = numero(d.substr(4, 4));
    return mes >= 1 && mes <= 12 && dia >= 1 && dia <= diasNoMes(mes, ano, true);
}

bool ValidaDataExclusao(std::string_view ddmm, std::string_view anoExercicio) {
    std::string_view t = Apara(ddmm);
    if (t.size() != 4) return false;
    std::string data(t);
    // Day and month are checked against the exercise year, then only January to June passes:
    // "3006" with "2023" gives true, "0107" false.
    data += anoExercicio;
    if (!DataValida(data)) return false;
    int mes = numero(t.substr(2, 2));
    return mes >= 1 && mes <= 6;
}

}  // namespace velt
