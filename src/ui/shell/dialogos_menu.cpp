#include "shell/dialogos_menu.hpp"

#include "shell/janela_sobre.hpp"
#include "shell/programa.hpp"
#include "store/interacao.hpp"

#include <QLabel>
#include <QVBoxLayout>

namespace velt::ui {

std::string TextoIndisponivel(const std::string& funcao) {
    return "A função \"" + funcao + "\" ainda não está disponível nesta versão do VELT 2008.";
}

AbreDialogo DialogoIndisponivel(const std::string& funcao) {
    return [funcao](ContextoDialogo& c) {
        c.interacao.mostra(TextoIndisponivel(funcao), Botoes::OkInformacao, " VELT 2008");
        return ResultadoDialogo{};
    };
}

AbreDialogo DialogoDoComando(Comando c) {
    switch (c) {
        case Comando::Nova: return DialogoIndisponivel("Nova declaração");
        case Comando::Abrir: return DialogoIndisponivel("Abrir declaração");
        case Comando::Importar: return DialogoIndisponivel("Importar declaração");
        case Comando::Excluir: return DialogoIndisponivel("Excluir declaração");
        case Comando::VerificarPendencias: return DialogoIndisponivel("Verificar pendências");
        case Comando::Gravar: return DialogoIndisponivel("Gravar declaração para entrega à KVB");
        case Comando::Transmitir: return DialogoIndisponivel("Transmitir via Internet");
        case Comando::ImprimirDeclaracao: return DialogoIndisponivel("Imprimir declaração");
        case Comando::ImprimirFicha: return DialogoIndisponivel("Imprimir ficha corrente");
        case Comando::ImprimirRecibo: return DialogoIndisponivel("Imprimir recibo");
        case Comando::GravarCopia: return DialogoIndisponivel("Gravar cópia de segurança");
        case Comando::RecuperarCopia: return DialogoIndisponivel("Recuperar cópia de segurança");
        case Comando::Sobre:
            return [](ContextoDialogo& c) {
                MostraSobre(c.pai, c.programa);
                return ResultadoDialogo{};
            };
        default: return DialogoIndisponivel("Comando");
    }
}

namespace {

QWidget* janelaVazia(const std::string& titulo, QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* l = new QVBoxLayout(w);
    auto* rotulo = new QLabel(QString::fromStdString(titulo), w);
    rotulo->setObjectName("lblTitulo");
    QFont f = rotulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    rotulo->setFont(f);
    rotulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rotulo->setWordWrap(true);
    l->addWidget(rotulo);
    auto* aviso = new QLabel(
        QString::fromStdString("A janela da \"" + titulo + "\" ainda não está disponível nesta versão do VELT 2008."), w);
    aviso->setObjectName("lblIndisponivel");
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setWordWrap(true);
    l->addWidget(aviso, 1);
    return w;
}

}  // namespace

QWidget* CriaJanelaFicha(const JanelaFicha& janela, const std::string& titulo, ContextoDialogo& ctx) {
    // One line per window as each arrives, e.g.
    // if (std::string_view(janela.janela) == "frmDadPJ") return new JanelaDadosPJ(ctx);
    (void)janela;
    return janelaVazia(titulo, ctx.pai);
}

}  // namespace velt::ui
