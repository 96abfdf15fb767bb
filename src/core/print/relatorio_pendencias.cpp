// The pending-items report of the last verification.
#include "print/relatorios.hpp"

#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/formato_br.hpp"
#include "base/interacao.hpp"
#include "store/estado_verificacao.hpp"

namespace velt {

namespace {

constexpr double kColunaItem = 9;
constexpr double kColunaMensagem = 17;

std::string anoDoPerfil(const Programa& p, const PerfilDeclaracao& d) {
    return d.In_SituacaoDeclaracao == "0" ? p.AnoCalendario : p.AnoExercicio;
}

// Keeps the first n UTF-8 characters by counting lead bytes and stopping at lead byte n+1, so the
// continuation bytes of the last kept character stay. E.g. "Ação" with n 2 gives "Aç"; n 0 gives
// an empty string.
std::string primeiros(const std::string& texto, int n) {
    std::string r;
    int c = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        if ((b & 0xC0) != 0x80 && c++ == n) break;
        r += texto[i];
    }
    return r;
}

// A rule with a little room above and below, so that it touches no text.
void regua(Impressora& imp) {
    imp.Desce(0.1);
    imp.Regua();
    imp.Desce(0.15);
}

}  // namespace

// Uses the width that ImprimeTextoQuebrado receives for the message, so the page-fit estimate
// counts the message at the same width.
int ContaLinhasTexto(const std::string& texto) { return static_cast<int>(QuebraTexto(texto, 70).size()); }

// Title block, declarant data, report title with page number, legend and totals, repeated on every
// page.
void CabecalhoRelatorioPendencias(Impressora& imp, Programa& p, const PerfilDeclaracao& d, int pagina) {
    imp.margem = kMargemEsquerda;
    imp.Tamanho(11);
    imp.Negrito(true);
    imp.Linha("MINISTÉRIO DA FAZENDA");
    imp.TextoADireita("KVB - AUTORIDADE TRIBUTÁRIA", 7);
    imp.Linha();
    regua(imp);
    imp.Negrito(false);
    imp.Linha("PESSOA JURÍDICA - DECLARAÇÕES SIMPLIFICADAS - VELT 2008");
    imp.Texto("CNPJ: " + FormataTexto(d.Nu_CNPJ.str(), "@@.@@@.@@@/@@@@-@@"));
    imp.ImprimeADireita("Ano-calendário:  " + anoDoPerfil(p, d));
    imp.Texto("Nome Empresarial: ");
    // The name is cut to 125 characters, then wrapped at 55; lines after the first start at x 27.
    const auto nome = QuebraTexto(primeiros(std::string(d.No_Nome_Empresarial.aparado()), 125), 55);
    for (size_t i = 0; i < nome.size(); ++i) {
        if (i > 0) imp.x = 27;
        imp.Linha(nome[i]);
    }
    // Only "1" prints as a correction; any other value prints "Original".
    imp.Linha(std::string("Tipo: ") + (d.In_Retificadora == "1" ? "Retificadora" : "Original"));
    regua(imp);
    imp.Negrito(true);
    const std::string titulo = "RELATÓRIO DE VERIFICAÇÃO DE PENDÊNCIAS DA VELT 2008";
    imp.x = (imp.largura() - LarguraTexto(titulo, 11)) / 2;
    imp.Texto(titulo);
    imp.ImprimeADireita("Página " + std::to_string(pagina));
    regua(imp);
    imp.Tamanho(10);
    imp.Negrito(false);
    imp.Texto("ERRO >>> ");
    imp.Negrito(true);
    imp.Texto("IMPEDE ");
    imp.Negrito(false);
    imp.Linha("a gravação da declaração.");
    imp.Texto("AVISO >>> ");
    imp.Negrito(true);
    imp.Texto("NÃO IMPEDE ");
    imp.Negrito(false);
    imp.Linha("a gravação da declaração. Além disso, não  contempla todas ");
    imp.Linha("as possibilidades de verificação e pode, inclusive, não se aplicar à situação da ");
    imp.Linha("pessoa jurídica declarante.");
    imp.Negrito(true);
    // The totals come from p.verificacao, not from the rows of this report.
    imp.Linha(std::string(15, ' ') + "TOTAL DE ERROS = " + std::to_string(p.verificacao.TotalErros) +
              std::string(15, ' ') + "TOTAL DE AVISOS = " + std::to_string(p.verificacao.TotalAvisos));
    regua(imp);
    imp.Negrito(false);
}

// With no rows the document holds only the heading, the message is shown and false is returned.
// Events are processed before each item, and a cancel closes the document and returns false.
bool ImprimeRelatorioPendencias(Impressora& imp, Programa& p, const PerfilDeclaracao& d) {
    int pagina = 1;
    imp.IniciaDocumento("Relatório de Pendências");
    CabecalhoRelatorioPendencias(imp, p, d, pagina);
    const Registros r = p.banco->consulta(ConsultaPendencias);
    if (r.vazio()) {
        imp.FimDocumento();
        p.mensagens->ExibeMensagem(msg::SemPendencias, Botoes::OkInformacao);
        return false;
    }
    const double alturaLinha = AlturaLinha(10);
    for (size_t i = 0; i < r.tamanho(); ++i) {
        imp.ProcessaEventos();
        if (imp.Cancelado()) {
            imp.FimDocumento();
            return false;
        }
        const std::string descricao = apara(r.texto(i, "No_Descricao"));
        const std::string sequencia = apara(r.texto(i, "CO_SEQUENCIA"));
        const std::string mensagem = r.texto(i, "No_Mensagem");
        // An item is kept whole on its page; the page is filled down to one line above its foot.
        const int linhas = 2 + static_cast<int>(QuebraTexto(descricao, 78).size()) + (sequencia.empty() ? 0 : 1) +
                           ContaLinhasTexto(mensagem);
        // The estimate counts two lines for the blank line and the folder, the description wrapped
        // at 78, one for the sequence when present, and the message at 70. E.g. a 2-line
        // description, a sequence and a 3-line message need 8 line heights; the page breaks if
        // they would reach within one line of its height.
        if (imp.y + linhas * alturaLinha > imp.altura() - alturaLinha) {
            ++pagina;
            imp.NovaPagina();
            CabecalhoRelatorioPendencias(imp, p, d, pagina);
        }
        imp.Tamanho(10);
        imp.Negrito(true);
        imp.Linha();
        imp.x = kColunaItem;
        imp.Linha(apara(r.texto(i, "No_Pasta")));
        imp.ImprimeTextoQuebrado(78, descricao, kColunaItem);
        if (!sequencia.empty()) {
            imp.x = kColunaItem;
            imp.Linha(sequencia);
        }
        const std::string classe = apara(r.texto(i, "In_Mensagem"));
        imp.x = kColunaItem;
        // Only "2" and "4" get a class word; any other value prints just " - ".
        imp.Texto(classe == "2" ? "Erro - " : classe == "4" ? "Aviso - " : " - ");
        imp.Negrito(false);
        imp.ImprimeTextoQuebrado(70, mensagem, kColunaMensagem);
    }
    imp.FimDocumento();
    return true;
}

}  // namespace velt
