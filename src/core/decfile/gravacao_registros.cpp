/*
 * ArquivoKVB accumulates the declaration file in one string. Reinicia fills the first 376 bytes
 * with spaces for the header. Grava_Registro_KVB checks each line, appends its code from the
 * shared chain and appends the line, and GravaCabecalho overwrites the reserved bytes at the end.
 * The character rule turns plain ASCII lower-case letters into capitals and rejects any byte
 * outside the accepted set. Form records are also checked against their dictionary length.
 */
#include "decfile/gravacao_registros.hpp"

#include "decfile/campos_registro.hpp"
#include "base/interacao.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace velt {

ArquivoKVB::ArquivoKVB(Interacao& ui, std::map<std::string, int> tamanhos)
    : ui_(ui), tamanhos_(std::move(tamanhos)) {
    // The constructor already starts a write, with the header space kept and the chain zeroed.
    Reinicia();
}

void ArquivoKVB::Reinicia() {
    // These spaces hold the header's place so it can be replaced in place later; the first line
    // then starts at byte 377.
    conteudo_.assign(kTamanhoCabecalho, ' ');
    contaRegistros_ = 0;
    // The chain is zeroed so that the codes of every write start from the same running value.
    cadeia_.zera();
}

namespace {

// The character rule of mode 1 on a plain ASCII text (no letter to fold): the same
// result as TestaCaracterValido without decoding; other texts go to it.
bool caracteresValidos(std::string& t) {
    static const auto tabela = [] {
        // Space and bytes 38 to 122 are accepted, except 42, 91, 92 and 93; bytes 97 to 122 are
        // marked 2. So 'a' (97) becomes 'A' (65), while '*' (42) and '!' (33) are rejected.
        std::array<unsigned char, 128> r{};  // 1 accepted, 2 accepted lower-case letter
        for (int b = 0; b < 128; ++b)
            r[static_cast<size_t>(b)] =
                (b == 32 || (b >= 38 && b <= 122 && b != 42 && b != 91 && b != 92 && b != 93)) ? (b >= 'a' ? 2 : 1) : 0;
        return r;
    }();
    // After a rejected byte, valido stays false but the loop goes on, so the letters after it are
    // still folded.
    bool valido = true;
    for (char& c : t) {
        const auto b = static_cast<unsigned char>(c);
        // The whole text goes to TestaCaracterValido in mode 1, with the letters already folded up
        // to this byte.
        if (b >= 0x80) return TestaCaracterValido(t, 1);
        const unsigned char k = tabela[b];
        if (k == 2) c = static_cast<char>(b - 32);
        else if (k == 0) valido = false;
    }
    return valido;
}

bool ehRegistroDeFicha(const std::string& t) {
    // "R01…" is a form record; "RECREP…", "R9…", "R88…", "T9…" and the header are not.
    return !t.empty() && t[0] == 'R' && t.rfind("REC", 0) != 0 && t.rfind("R9", 0) != 0 && t.rfind("R88", 0) != 0;
}

}  // namespace

bool ArquivoKVB::Grava_Registro_KVB(std::string texto, const std::string& ficha) {
    // Characters 2 and 3 hold the form number of a line such as "R01…".
    if (!caracteresValidos(texto)) {
        ui_.mostra("Registro referente a ficha < " + texto.substr(1, 2) + " > contem algum caracter inválido.",
                   Botoes::OkErro, kTituloGravarDeclaracao);
        return false;
    }
    // passed the character rule: plain ASCII, its own Windows-1252 bytes
    texto += CalcHash10Bytes(texto, cadeia_);
    // The dictionary length includes the line end, hence the +2. A form that is not in the map
    // expects 0 and so always fails.
    if (ehRegistroDeFicha(texto)) {
        auto it = tamanhos_.find(ficha);
        const int esperado = it == tamanhos_.end() ? 0 : it->second;
        if (static_cast<int>(texto.size()) + 2 != esperado) {
            ui_.mostra(fmt::format(" Registro {} com tamanho inválido.\n=> {} x {}", texto.substr(0, 3),
                                   esperado - 2, texto.size()),
                       Botoes::OkErro, kTituloGravarDeclaracao);
            return false;
        }
    }
    // The line is appended and counted only after both checks pass.
    conteudo_ += texto;
    conteudo_ += "\r\n";
    ++contaRegistros_;
    return true;
}

void ArquivoKVB::reserva(std::size_t bytes) {
    const std::size_t precisa = conteudo_.size() + bytes;
    // Growing to at least double the capacity keeps repeated per-form calls from reallocating each
    // time.
    if (precisa > conteudo_.capacity()) conteudo_.reserve(std::max(precisa, 2 * conteudo_.capacity()));
}

std::string CodigoCabecalho(std::string_view conteudo, std::string_view oitoCaracteresNome) {
    // A fresh chain means the header code neither depends on nor moves the running value of the
    // file's lines.
    CadeiaIntegridade fora;
    // A name shorter than eight characters is taken whole.
    std::string texto(oitoCaracteresNome.substr(0, 8));
    texto += kEtiquetaCabecalho;
    texto += conteudo;
    return CalcHash10(texto, fora);
}

bool ArquivoKVB::GravaCabecalho(std::string conteudo, const std::string& oitoCaracteresNome) {
    if (!caracteresValidos(conteudo)) {
        ui_.mostra("Registro referente ao Header da Declaração contem algum caracter inválido.", Botoes::OkErro,
                   kTituloGravarDeclaracao);
        return false;
    }
    std::string linha = conteudo + CodigoCabecalho(conteudo, oitoCaracteresNome) + "\r\n";
    // The line must be exactly content, code and CRLF; the message shows 374 against the length
    // without the line end.
    if (linha.size() != kTamanhoCabecalho) {
        ui_.mostra(fmt::format(" Registro {} com tamanho inválido.\n=> {} x {}", linha.substr(0, 3),
                               kTamanhoCabecalho - 2, linha.size() - 2),
                   Botoes::OkErro, kTituloGravarDeclaracao);
        return false;
    }
    // Equal lengths keep every later line in place. The header counts as a line, which matches
    // T9's +2.
    conteudo_.replace(0, kTamanhoCabecalho, linha);
    ++contaRegistros_;
    return true;
}

}  // namespace velt
