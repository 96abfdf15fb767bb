#include "decfile/gravacao_registros.hpp"

#include "decfile/campos_registro.hpp"
#include "store/interacao.hpp"

#include <fmt/format.h>

namespace velt {

ArquivoKVB::ArquivoKVB(Interacao& ui, std::map<std::string, int> tamanhos)
    : ui_(ui), tamanhos_(std::move(tamanhos)) {
    Reinicia();
}

void ArquivoKVB::Reinicia() {
    conteudo_.assign(kTamanhoCabecalho, ' ');
    contaRegistros_ = 0;
    cadeia_.zera();
}

namespace {

bool ehRegistroDeFicha(const std::string& t) {
    return !t.empty() && t[0] == 'R' && t.rfind("REC", 0) != 0 && t.rfind("R9", 0) != 0 && t.rfind("R88", 0) != 0;
}

}  // namespace

bool ArquivoKVB::Grava_Registro_KVB(std::string texto, const std::string& ficha) {
    if (!TestaCaracterValido(texto, 1)) {
        ui_.mostra("Registro referente a ficha < " + texto.substr(1, 2) + " > contem algum caracter inválido.",
                   Botoes::OkErro, kTituloGravarDeclaracao);
        return false;
    }
    texto += CalcHash10(texto, cadeia_);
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
    conteudo_ += texto;
    conteudo_ += "\r\n";
    ++contaRegistros_;
    return true;
}

std::string CodigoCabecalho(std::string_view conteudo, std::string_view oitoCaracteresNome) {
    CadeiaIntegridade fora;
    std::string texto(oitoCaracteresNome.substr(0, 8));
    texto += kEtiquetaCabecalho;
    texto += conteudo;
    return CalcHash10(texto, fora);
}

bool ArquivoKVB::GravaCabecalho(std::string conteudo, const std::string& oitoCaracteresNome) {
    if (!TestaCaracterValido(conteudo, 1)) {
        ui_.mostra("Registro referente ao Header da Declaração contem algum caracter inválido.", Botoes::OkErro,
                   kTituloGravarDeclaracao);
        return false;
    }
    std::string linha = conteudo + CodigoCabecalho(conteudo, oitoCaracteresNome) + "\r\n";
    if (linha.size() != kTamanhoCabecalho) {
        ui_.mostra(fmt::format(" Registro {} com tamanho inválido.\n=> {} x {}", linha.substr(0, 3),
                               kTamanhoCabecalho - 2, linha.size() - 2),
                   Botoes::OkErro, kTituloGravarDeclaracao);
        return false;
    }
    conteudo_.replace(0, kTamanhoCabecalho, linha);
    ++contaRegistros_;
    return true;
}

}  // namespace velt
