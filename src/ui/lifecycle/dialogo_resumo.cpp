#include "lifecycle/dialogo_resumo.hpp"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velt::ui {

namespace {
QLabel* rotulo(const std::string& t, QWidget* pai) {
    auto* l = new QLabel(QString::fromStdString(t), pai);
    l->setWordWrap(true);
    return l;
}

QGroupBox* coluna(const QString& cabecalho, const std::string& resumo, const char* nome, QWidget* pai) {
    auto* g = new QGroupBox(cabecalho, pai);
    g->setObjectName(nome);
    auto* v = new QVBoxLayout(g);
    const auto quebra = resumo.find('\n');
    auto* titulo = rotulo(resumo.substr(0, quebra), g);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    titulo->setObjectName("titulo");
    v->addWidget(titulo);
    auto* corpo = rotulo(quebra == std::string::npos ? "" : resumo.substr(quebra + 1), g);
    corpo->setObjectName("corpo");
    corpo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->addWidget(corpo, 1);
    return g;
}
}  // namespace

DialogoResumo::DialogoResumo(const DadosResumo& d, QWidget* pai) : QDialog(pai) {
    setObjectName("frmResumo");
    setWindowTitle("Nova Declaração");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    auto* cnpj = rotulo(d.cnpj, this);
    cnpj->setObjectName("lblCNPJ");
    QFont f = cnpj->font();
    f.setBold(true);
    cnpj->setFont(f);
    v->addWidget(cnpj);
    auto* topo = rotulo(d.textoTopo, this);
    topo->setObjectName("lblMensagem1");
    v->addWidget(topo);
    auto* colunas = new QHBoxLayout;
    colunas->addWidget(coluna("Nova Declaração", d.resumoNova, "fraNova", this), 1);
    colunas->addWidget(coluna("Declaração Existente", d.resumoExistente, "fraExistente", this), 1);
    v->addLayout(colunas, 1);
    auto* base = rotulo(d.textoBase, this);
    base->setObjectName("lblMensagem2");
    v->addWidget(base);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto botao = [&](const QString& texto, const char* nome, int e) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setMinimumWidth(95);
        connect(b, &QPushButton::clicked, this, [this, e] {
            escolha_ = e;
            e == EscolhaResumo::Cancelar ? reject() : accept();
        });
        botoes->addWidget(b);
        return b;
    };
    botao("&Abrir", "cmdAbrir", EscolhaResumo::Abrir)->setDefault(true);
    botao(QString::fromStdString(d.botaoAcao), "cmdAcao", EscolhaResumo::Acao);
    botao("&Cancelar", "cmdCancelar", EscolhaResumo::Cancelar);
    botoes->addStretch();
    v->addLayout(botoes);
    resize(860, std::max(420, sizeHint().height()));
}

}  // namespace velt::ui
