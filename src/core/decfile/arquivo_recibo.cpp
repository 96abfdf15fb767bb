#include "decfile/arquivo_recibo.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "base/arquivo_atomico.hpp"
#include "base/cp1252.hpp"
#include "base/integridade.hpp"
#include "base/leitura_arquivo.hpp"
#include "base/texto.hpp"

namespace velt {

namespace {

// Four short lines: anything much larger is not a receipt file.
constexpr std::uintmax_t kTamanhoMaximoRecibo = 64u << 10;

constexpr std::size_t kTextoLinha[] = {16, 121, 252, 48};

// `texto` cut or padded with blanks to `largura` characters.
std::string campo(std::string_view texto, std::size_t largura) {
    // Width counts code points, not bytes, so an accented letter counts as one character; resize
    // both cuts longer text and pads shorter text.
    std::u32string u = decodificaUtf8(texto);
    u.resize(largura, U' ');
    return codificaUtf8(u);
}

// Digits of `texto` right-aligned with zeros in `largura` places.
std::string digitos(std::string_view texto, std::size_t largura) {
    // Longer text keeps its first `largura` characters, so the subtraction never goes below zero;
    // "123" in 5 places gives "00123". The characters are not checked for digits.
    std::string s(texto.substr(0, largura));
    return std::string(largura - s.size(), '0') + s;
}

// The inverse of deCentavos, which multiplies the centavo count by 100 into the raw value; here
// the raw value is divided by 100 and the count is padded to 14 digits.
std::string centavos(Moeda valor) { return digitos(std::to_string(valor.arredonda(2).bruto() / 100), 14); }

// Characters [inicio, inicio + largura) counted from 1, of a UTF-8 text.
std::string trecho(const std::u32string& u, std::size_t inicio, std::size_t largura) {
    // `inicio` counts from 1; an `inicio` of 0 wraps to a huge unsigned value and past-the-end
    // starts also give empty text, while substr clips a tail that runs short.
    if (inicio - 1 >= u.size()) return {};
    return codificaUtf8(u.substr(inicio - 1, largura));
}

std::string aparado(const std::u32string& u, std::size_t inicio, std::size_t largura) {
    return std::string(Apara(trecho(u, inicio, largura)));
}

// Non-digit text gives a zero amount instead of a failure, so a damaged amount field does not
// reject the receipt.
Moeda deCentavos(const std::string& s) {
    if (!SoDigitos(s)) return Moeda{};
    return Moeda::deBruto(std::stoll(s) * 100);
}

// The field order here fixes the positions that leMulta reads: "NL" at 1-2, model at 3, months at
// 4-5, amount at 6-19, reduction flag at 20, due date at 21-28, payment at 29-42, and so on up to
// the municipality at 242-245.
std::string linhaMulta(const std::optional<DadosMulta>& m) {
    if (!m) return campo("TC", kTextoLinha[2]);
    std::string s = "NL";
    s += m->modelo;
    s += digitos(std::to_string(m->mesesAtraso), 2);
    s += centavos(m->valorApurado);
    s += m->indicadorReducao;
    s += campo(m->vencimento, 8);
    s += centavos(m->valorPagamento);
    s += campo(m->periodoApuracao, 8);
    s += campo(m->prazoEntrega, 8);
    s += campo(m->matriculaAuditor, 8);
    s += campo(m->local, 50);
    s += campo(m->nomeAuditor, 60);
    s += campo(m->cargoAuditor, 50);
    s += campo(m->outraData, 8);
    s += campo(m->codigoUnidade, 7);
    s += campo(m->codigoMunicipio, 4);
    return campo(s, kTextoLinha[2]);
}

// Mirrors linhaMulta position by position; a line too short for the model or the reduction flag
// gets '0' there, and blank or non-digit months become 0.
DadosMulta leMulta(const std::u32string& u) {
    DadosMulta m;
    m.modelo = static_cast<char>(u.size() >= 3 ? u[2] : U'0');
    const std::string meses = aparado(u, 4, 2);
    m.mesesAtraso = SoDigitos(meses) ? std::stoi(meses) : 0;
    m.valorApurado = deCentavos(trecho(u, 6, 14));
    m.indicadorReducao = static_cast<char>(u.size() >= 20 ? u[19] : U'0');
    m.vencimento = aparado(u, 21, 8);
    m.valorPagamento = deCentavos(trecho(u, 29, 14));
    m.periodoApuracao = aparado(u, 43, 8);
    m.prazoEntrega = aparado(u, 51, 8);
    m.matriculaAuditor = aparado(u, 59, 8);
    m.local = aparado(u, 67, 50);
    m.nomeAuditor = aparado(u, 117, 60);
    m.cargoAuditor = aparado(u, 177, 50);
    m.outraData = aparado(u, 227, 8);
    m.codigoUnidade = aparado(u, 235, 7);
    m.codigoMunicipio = aparado(u, 242, 4);
    return m;
}

}  // namespace

std::vector<std::string> MontaLinhasRecibo(const ArquivoRecibo& r) {
    std::vector<std::string> textos(4);
    textos[0] = campo(digitos(r.cnpj, 14) + "08", kTextoLinha[0]);

    std::string l2 = campo(r.cnpj, 16);
    l2 += campo(r.dataEntrega, 8);
    l2 += campo(r.horaEntrega, 6);
    l2 += campo(r.codigoDeclaracao, 10);
    // Nineteen blanks fill positions 41 to 59; the two blanks after the receipt number fill 70 and
    // 71, so the kind digit lands at 72.
    l2 += std::string(19, ' ');
    l2 += campo(r.numeroRecibo, 10);
    l2 += "  ";
    l2 += r.tipo;
    l2 += campo(r.codigoVersao, 2);
    l2 += campo(r.codigoVersao2, 3);
    l2 += campo(r.certificado, 14);
    textos[1] = campo(l2, kTextoLinha[1]);

    textos[2] = linhaMulta(r.multa);
    textos[3] = campo(campo(r.cnpj, 14) + campo(r.numeroRecibo, 10), kTextoLinha[3]);

    CadeiaIntegridade cadeia;
    for (auto& t : textos) {
        CalcHash10Recibo(t, cadeia);
        // Appended only after hashing, so the code covers the bare text and not the earlier codes'
        // digits.
        t += cadeia.TextoCodigoAcumulado;
    }
    return textos;
}

void GravaArquivoRecibo(const std::filesystem::path& caminho, const ArquivoRecibo& r, std::error_code& ec) {
    std::string bytes;
    for (const auto& l : MontaLinhasRecibo(r)) bytes += utf8ParaCp1252(l) + "\r\n";
    GravaArquivoAtomico(caminho, bytes, ec);
}

void GravaArquivoRecibo(const std::filesystem::path& caminho, const ArquivoRecibo& r) {
    std::error_code ec;
    GravaArquivoRecibo(caminho, r, ec);
    if (ec) throw std::runtime_error(caminho.string() + ": " + ec.message());
}

std::optional<ArquivoRecibo> InterpretaLinhasRecibo(const std::vector<std::string>& linhas) {
    // Lines past the fourth are ignored here; only LeArquivoRecibo rejects extra lines.
    if (linhas.size() < 4) return std::nullopt;
    CadeiaIntegridade cadeia;
    // A line of `largura` characters whose last ten are the chain after its text.
    auto confere = [&](const std::u32string& u, std::size_t largura) {
        // Each call advances the shared chain, so the lines must be checked in file order, and a
        // wrong length fails before any hashing.
        if (u.size() != largura + 10) return false;
        CalcHash10Recibo(codificaUtf8(u.substr(0, largura)), cadeia);
        return codificaUtf8(u.substr(largura)) == cadeia.TextoCodigoAcumulado;
    };
    std::u32string u[4];
    for (int i = 0; i < 4; ++i) u[i] = decodificaUtf8(linhas[static_cast<std::size_t>(i)]);
    if (!confere(u[0], kTextoLinha[0]) || !confere(u[1], kTextoLinha[1])) return std::nullopt;

    ArquivoRecibo r;
    const bool semMulta = u[2].size() >= 2 && u[2][0] == U'T' && u[2][1] == U'C';
    if (semMulta) {
        // Carries no penalty, of any length; its code is checked like the others.
        if (u[2].size() <= 10 || !confere(u[2], u[2].size() - 10)) return std::nullopt;
    } else {
        if (!confere(u[2], kTextoLinha[2])) return std::nullopt;
        r.multa = leMulta(u[2]);
    }
    if (!confere(u[3], kTextoLinha[3])) return std::nullopt;

    r.cnpj = aparado(u[1], 1, 14);
    r.dataEntrega = trecho(u[1], 17, 8);
    r.horaEntrega = trecho(u[1], 25, 6);
    r.codigoDeclaracao = trecho(u[1], 31, 10);
    r.numeroRecibo = trecho(u[1], 60, 10);
    r.tipo = static_cast<char>(u[1][71]);
    r.codigoVersao = trecho(u[1], 73, 2);
    r.codigoVersao2 = trecho(u[1], 75, 3);
    r.certificado = aparado(u[1], 78, 14);
    return r;
}

std::optional<ArquivoRecibo> LeArquivoRecibo(const std::filesystem::path& caminho) {
    std::error_code ec;
    // A missing, unreadable or over-64 KiB file gives an empty result; the error code is not kept.
    const auto bytes = LeArquivoLimitado(caminho, kTamanhoMaximoRecibo, ec);
    if (!bytes) return std::nullopt;
    std::istringstream in(*bytes);
    std::vector<std::string> linhas;
    std::string l;
    // Four short lines: anything much larger is not a receipt file.
    while (linhas.size() < 5 && std::getline(in, l)) {
        // One line over 1024 bytes rejects the whole file.
        if (l.size() > 1024) return std::nullopt;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(cp1252ParaUtf8(l));
    }
    // Reading stops at five lines; a fifth is accepted only when it is empty, as from one trailing
    // blank line, and anything longer is rejected.
    if (linhas.size() > 4 && !(linhas.size() == 5 && linhas[4].empty())) return std::nullopt;
    return InterpretaLinhasRecibo(linhas);
}

std::string VersaoAssinatura(const ArquivoRecibo& r) {
    // Kind '1' or blank first codes give empty text, as does any kind other than '2'. For kind
    // '2', a second code of "999" gives only the first code ("07"); otherwise the second precedes
    // the first ("123" and "07" give "12307").
    if (r.tipo == '1' || std::string(Apara(r.codigoVersao)).empty()) return {};
    if (r.tipo != '2') return {};
    if (r.codigoVersao2 == "999") return r.codigoVersao;
    return r.codigoVersao2 + r.codigoVersao;
}

}  // namespace velt
