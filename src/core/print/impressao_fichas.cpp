// The print job: declarations, folders, the current form and the dispatch by form number.
#include "print/impressao_fichas.hpp"

#include "calc/contexto.hpp"
#include "forms/segundo_plano.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/dicionario.hpp"
#include "base/formato_br.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"

namespace velt {

// Current-form mode wins over the complete flag. When neither is set, the caption names a folder.
std::string TituloJanelaImpressao(const PedidoImpressao& pedido) {
    if (pedido.ImpressaoFichaCorrente) return "Imprimir Ficha";
    if (!pedido.ImpressaoDeclaracaoCompleta) return "Imprimir Pasta";
    return "Imprimir Declaração";
}

// A "0101" boundary prints as 30/06 of the year before; e.g. with year Y it gives 30/06/(Y-1). Any
// other boundary is trimmed and printed with `ano` appended, through the dd/mm/yyyy mask.
std::string DataLimitePeriodo(const std::string& ddmm, const std::string& ano) {
    const std::string d = apara(ddmm);
    if (d == "0101") {
        const int anterior = std::atoi(ano.c_str()) - 1;
        return FormataTexto("3006" + std::to_string(anterior), "@@/@@/@@@@");
    }
    return FormataTexto(d + ano, "@@/@@/@@@@");
}

// The profile is copied into perfil_, and the calculation context is built on that member. perfil_
// is declared before calculo_, so it is initialised first, and a later UsaDeclaracao changes what
// the context sees.
ImpressaoFichas::ImpressaoFichas(Programa& p, Impressora& imp, const PerfilDeclaracao& perfil)
    : p_(p), imp_(imp), perfil_(perfil), calculo_(std::make_unique<ContextoCalculo>(p, perfil_)) {}

bool ImpressaoFichas::UsaDeclaracao(std::int64_t declaracao) {
    // The profile is cleared before the load, and the load's result is returned as it is.
    LimpaPerfil(perfil_);
    return CarregaPerfil(perfil_, *p_.banco, declaracao);
}

ImpressaoFichas::~ImpressaoFichas() = default;

std::string ImpressaoFichas::titulo(const std::string& ficha) {
    p_.dicionario->PosicionaFicha(ficha);
    return apara(p_.dicionario->FichaAtual().texto(AF_No_Descricao_Impressao));
}

// The navigation list built by MontaListaFichas takes precedence. Otherwise the dictionary's table
// is used, or an empty string when the form is unknown.
std::string ImpressaoFichas::tabela(const std::string& ficha) {
    for (const auto& e : nav_.aListaFichas)
        if (e.ficha == ficha) return e.tabela;
    const Ficha* f = p_.dicionario->ficha(ficha);
    return f ? f->tabela() : std::string();
}

// Any std::exception ends only this form. When there is a user interface, the busy state is
// cleared before the error is shown. Without one, the error goes unreported and printing continues
// with the next form.
void ImpressaoFichas::ImprimeFicha(const std::string& ficha) {
    // an error ends the form where it stood, with its description
    try {
        imprimeFicha(ficha);
    } catch (const std::exception& e) {
        if (Interacao* ui = imp_.ui()) {
            ui->ocupado(false);
            ui->exibe(Mensagem{{}, e.what(), Botoes::OkErro, "Atenção!"});
        }
    }
}

void ImpressaoFichas::imprimeFicha(const std::string& ficha) {
    const Ficha* f = p_.dicionario->ficha(ficha);
    // A form with a periodicity is printed as a grid whatever its number. Numbers with no match
    // print nothing.
    if (f && !f->periodicidade().empty()) ImprimeFichaGrade(ficha);
    else if (ficha == "01") ImprimeFicha01();
    else if (ficha == "02") ImprimeFicha02();
    else if (ficha == "03") ImprimeFicha03();
    else if (ficha == "05") ImprimeFicha05();
    else if (ficha == "06") ImprimeFicha06();
    else if (ficha == "08") ImprimeFicha08();
    else if (ficha == "09") ImprimeFicha09();
}

void ImpressaoFichas::Imprime_Pastas(const std::string& pasta) {
    // "TODAS" is matched case-insensitively. Any other name must equal an entry's folder name
    // exactly.
    const bool todas = Maiusculas(pasta) == "TODAS";
    // Background mode is held for the whole loop and ends when `fundo` goes out of scope.
    ModoSegundoPlano fundo(*calculo_);
    for (const auto& e : nav_.aListaFichas) {
        if (imp_.Cancelado()) return;
        if (!todas && e.nomePasta != pasta) continue;
        ImprimeFicha(e.ficha);
        // Events are processed between forms, so a cancellation can register before the next form
        // starts.
        imp_.ProcessaEventos();
    }
}

void ImpressaoFichas::ImprimeDeclaracoes(const PedidoImpressao& pedido) {
    if (Interacao* ui = imp_.ui()) ui->ocupado(true);
    graficoReceitas = pedido.GraficoReceitas;
    if (pedido.ImpressaoFichaCorrente) {
        fichaCorrente = true;
        if (!imp_.Cancelado()) {
            MontaListaFichas(nav_, perfil_, *p_.dicionario);
            RecalculaDeclaracao(p_, perfil_, false);
            // The page counter restarts with each document, in both modes.
            pagina = 0;
            imp_.IniciaDocumento(TituloJanelaImpressao(pedido));
            ModoSegundoPlano fundo(*calculo_);
            for (const auto& e : nav_.aListaFichas)
                if (e.ficha == pedido.fichaCorrente) ImprimeFicha(e.ficha);
            imp_.FimDocumento();
        }
        fichaCorrente = false;
    } else {
        for (const std::int32_t chave : pedido.DeclaracoesImpressao) {
            if (imp_.Cancelado()) break;
            pagina = 0;
            // A declaration that fails to load is skipped without opening a document.
            if (!UsaDeclaracao(chave)) continue;
            MontaListaFichas(nav_, perfil_, *p_.dicionario);
            // every computed line current, also in forms printed alone that read others
            RecalculaDeclaracao(p_, perfil_, false);
            imp_.IniciaDocumento(TituloJanelaImpressao(pedido) + " " +
                                 FormataTexto(perfil_.Nu_CNPJ.str(), "@@.@@@.@@@/@@@@-@@"));
            if (pedido.ImpressaoDeclaracaoCompleta) {
                Imprime_Pastas("TODAS");
            } else {
                for (const auto& pasta : pedido.PastasImpressao) {
                    if (imp_.Cancelado()) break;
                    Imprime_Pastas(pasta);
                }
            }
            imp_.FimDocumento();
        }
    }
    if (Interacao* ui = imp_.ui()) ui->ocupado(false);
}

void ImprimeFichaDaDeclaracao(Programa& p, Impressora& imp, std::int32_t declaracao, const std::string& ficha) {
    // The job starts from an empty profile. If the declaration cannot be loaded, it returns before
    // opening any document.
    ImpressaoFichas impressao(p, imp, {});
    if (!impressao.UsaDeclaracao(declaracao)) return;
    PedidoImpressao pedido;
    pedido.ImpressaoFichaCorrente = true;
    pedido.fichaCorrente = ficha;
    impressao.ImprimeDeclaracoes(pedido);
}

}  // namespace velt
