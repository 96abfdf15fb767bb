/*
 * Builds the summary window from DadosResumo: a bold CNPJ, a top text, two equal-width columns for
 * the new profile and the existing declaration, a bottom text and three buttons. In each column
 * the first line of the summary becomes a bold title and the rest becomes indented paragraphs. A
 * button click stores its EscolhaResumo in escolha_ and closes the dialog, and the caller reads
 * the choice afterwards.
 */
#include "lifecycle/dialogo_resumo.hpp"

#include "comum/controles.hpp"
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace velt::ui {

namespace {
QLabel* rotulo(const std::string& t, QWidget* pai) {
    auto* l = new QLabel(QString::fromStdString(t), pai);
    l->setWordWrap(true);
    return l;
}

// The summary lines, each a paragraph indented by its leading blanks, so a line
// that wraps keeps its indent on the next line.
QLabel* linhasRecuadas(const std::string& texto, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setWordWrap(true);
    l->setTextFormat(Qt::RichText);
    const int espaco = l->fontMetrics().horizontalAdvance(' ');
    QString html;
    for (const QString& linha : QString::fromStdString(texto).split('\n')) {
        // Only leading spaces count toward the indent. For example, "   Total" gives 3, which
        // becomes a left margin of three space widths in pixels.
        const auto recuo = linha.size() - QString(linha).remove(QRegularExpression("^ +")).size();
        html += QString("<p style=\"margin:0; margin-left:%1px\">%2</p>")
                    .arg(recuo * espaco)
                    .arg(linha.trimmed().toHtmlEscaped());
    }
    l->setText(html);
    return l;
}

QGroupBox* coluna(const QString& cabecalho, const std::string& resumo, const char* nome, QWidget* pai) {
    auto* g = new QGroupBox(cabecalho, pai);
    g->setObjectName(nome);
    auto* v = new QVBoxLayout(g);
    // Without a newline the whole summary becomes the title and the body is empty.
    const auto quebra = resumo.find('\n');
    auto* titulo = rotulo(resumo.substr(0, quebra), g);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    titulo->setObjectName("titulo");
    v->addWidget(titulo);
    auto* corpo = linhasRecuadas(quebra == std::string::npos ? "" : resumo.substr(quebra + 1), g);
    corpo->setObjectName("corpo");
    corpo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->addWidget(corpo, 1);
    return g;
}
}  // namespace

DialogoResumo::DialogoResumo(const DadosResumo& d, QWidget* pai) : QDialog(pai, kMolduraDialogo) {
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
            // Cancelar rejects and the other two accept. Closing the window without a button
            // leaves escolha_ at Cancelar.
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
    // The height the wrapped texts need at this width, not at their unwrapped width.
    constexpr int largura = 860;
    // The height is at least 420.
    resize(largura, std::max(420, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(largura)
                                                                 : sizeHint().height()));
}

}  // namespace velt::ui
