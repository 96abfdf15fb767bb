#include "decfile/formato_campo.hpp"

#include "decfile/texto_campo.hpp"
#include "store/formato_br.hpp"
#include "store/moeda.hpp"
#include "store/texto.hpp"

#include <cstdlib>
#include <optional>

namespace velt {

namespace {

std::string aparado(const Valor& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return std::string(Apara(*s));
    return textoDe(v);
}

bool vazio(const Valor& v) {
    if (ehNulo(v)) return true;
    if (const auto* s = std::get_if<std::string>(&v)) return Apara(*s).empty();
    return false;  // a number is never empty
}

std::optional<Moeda> montante(const Valor& v) {
    if (const auto* d = std::get_if<double>(&v)) return Moeda::deDouble(*d);
    if (const auto* i = std::get_if<int64_t>(&v)) return Moeda::deInteiro(*i);
    const std::string t = aparado(v);
    if (auto m = Moeda::deTextoPonto(t)) return m;
    return LeNumeroBR(t);
}

// value × fator rounded to whole units (halves away from zero), in 128 bits so the
// widest amounts of the tables never overflow.
long long inteiroVezes(const Valor& v, std::int64_t fator) {
    auto m = montante(v);
    return m ? static_cast<long long>(UnidadesVezes(*m, fator)) : 0;
}

std::string digitos(long long n) { return std::to_string(n < 0 ? -n : n); }

// Negative: "-" and the absolute value zero-filled to the whole width (one character more).
std::string zerosComSinalExcedente(long long n, int largura) {
    std::string r = ZerosEsquerda(digitos(n), largura);
    return n < 0 ? "-" + r : r;
}

// Negative: "-" and the absolute value zero-filled to width − 1.
std::string zerosComSinalInterno(long long n, int largura) {
    return n < 0 ? "-" + ZerosEsquerda(digitos(n), largura - 1) : ZerosEsquerda(digitos(n), largura);
}

bool soZeros(const std::string& t) { return t.find_first_not_of('0') == std::string::npos; }

}  // namespace

__int128 UnidadesVezes(Moeda m, std::int64_t fator) {
    const __int128 bruto = static_cast<__int128>(m.bruto()) * fator;
    const __int128 mag = bruto < 0 ? -bruto : bruto;
    __int128 q = mag / Moeda::Escala;
    if ((mag % Moeda::Escala) * 2 >= Moeda::Escala) ++q;
    return bruto < 0 ? -q : q;
}

int CodigoFormato(const std::string& texto) {
    std::string_view t = Apara(texto);
    if (t.empty()) return -1;
    char* fim = nullptr;
    const std::string s(t);
    long c = std::strtol(s.c_str(), &fim, 10);
    return (fim && *fim == '\0') ? static_cast<int>(c) : -1;
}

CampoFormatado FormataCampoKVB(int codigo, const Valor& valor, int largura, bool excecaoLogica) {
    CampoFormatado r;
    const std::string zeros(static_cast<size_t>(largura > 0 ? largura : 0), '0');
    switch (codigo) {
        case 0:
            r.consomeColuna = false;
            break;
        case 1:
            r.texto.assign(zeros.size(), ' ');
            break;
        case 2: case 6: case 7: case 8: case 35: case 36:
            r.texto = AlinhaEsquerda(aparado(valor), largura);
            break;
        case 3:
            r.texto = AlinhaDireita(aparado(valor), largura);
            break;
        case 4:
            if (excecaoLogica) r.texto = ValorVerdadeiro(valor) ? "1" : "0";
            else r.texto = vazio(valor) ? zeros : ZerosEsquerda(aparado(valor), largura);
            break;
        case 5: case 14:
            r.texto = vazio(valor) ? zeros : ZerosEsquerda(aparado(valor), largura);
            break;
        case 9: case 30:
            break;
        case 10:
            r.texto = vazio(valor) ? zeros : zerosComSinalExcedente(inteiroVezes(valor, 100), largura);
            break;
        case 11: case 12: case 13: case 15: case 17: case 32:
            r.texto = vazio(valor) ? zeros : zerosComSinalInterno(inteiroVezes(valor, 100), largura);
            break;
        case 16:
            r.texto = vazio(valor) ? zeros : zerosComSinalInterno(inteiroVezes(valor, 10000), largura);
            break;
        case 20:
            r.texto = zeros;
            break;
        case 21: {
            const std::string t = aparado(valor);
            r.texto = (t.empty() || soZeros(t)) ? zeros : AlinhaDireita(t, largura);
            break;
        }
        case 22:
            r.texto = ValorVerdadeiro(valor) ? "1" : "0";
            break;
        case 23:
            r.texto = textoDe(valor);
            break;
        case 34:
            r.texto = vazio(valor) ? zeros : zerosComSinalExcedente(inteiroVezes(valor, 1000), largura);
            break;
        case 38: {
            std::string t = aparado(valor);
            std::erase(t, ',');
            r.texto = t.empty() ? zeros : ZerosEsquerda(t, largura);
            break;
        }
        case 39: {
            const std::string t = aparado(valor);
            if (t.empty()) {
                r.texto = zeros;
            } else {
                auto parte = [&](size_t pos, size_t n) { return pos < t.size() ? t.substr(pos, n) : std::string(); };
                r.texto = ZerosEsquerda(parte(4, 4) + parte(2, 2) + parte(0, 2), largura);
            }
            break;
        }
        default:
            r.tratado = false;
            break;
    }
    return r;
}

}  // namespace velt
