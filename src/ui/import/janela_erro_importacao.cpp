/*
 * Builds the import problems dialog from the rows LeErrosImportacao reads. It shows a header with
 * the declaration's CNPJ, year and kind from the PerfilDeclaracao, explanatory labels, and a
 * read-only table with one row per problem. A footer has the warning and error counts and the
 * print and close buttons. The rows are read once, in the constructor. done empties the table
 * through LimpaErrosImportacao however the dialog closes, so each dialog serves one showing. The
 * profile is held by value for printing.
 */
#include "import/janela_erro_importacao.hpp"

#include "comum/controles.hpp"
#include "import/relatorio_erros.hpp"
#include "store/programa.hpp"
#include "print/janela_impressao.hpp"
#include "store/banco.hpp"
#include "base/formato_br.hpp"
#include "store/perfil.hpp"
#include "base/texto.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velt::ui {

// The comparison is on the exact text, so a padded value such as " 2" counts as AVISO.
QString DefinicaoItem(const QString& in) { return in == "2" || in == "3" ? "ERRO" : "AVISO"; }

JanelaErroImportacao::JanelaErroImportacao(QWidget* pai, Programa& programa, const PerfilDeclaracao& perfil)
    : QDialog(pai, kMolduraDialogo), programa_(programa), perfil_(perfil) {
    setObjectName("frmErroImportacao");
    setWindowTitle("Relação de Pendências da Importação");
    Banco& b = *programa.banco;
    const PerfilDeclaracao& pf = perfil_;
    auto* geral = new QVBoxLayout(this);

    auto* cabecalho = new QGridLayout;
    // Each header value is a sunken panel label placed at the given cell of the grid.
    auto painel = [&](const char* nome, const QString& texto, int linha, int coluna) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        cabecalho->addWidget(l, linha, coluna);
        return l;
    };
    // The CNPJ is trimmed before the mask is applied.
    painel("PanCgcPend", q(FormataTexto(pf.Nu_CNPJ.aparado(), "@@.@@@.@@@/@@@@-@@")), 0, 0);
    const std::string s = pf.In_SituacaoDeclaracao.str();
    // Situation "0" shows the calendar year, "1" the exercise year, and any other value leaves the
    // panel blank; the kind likewise maps "0" and "1" and blanks the rest.
    painel("PanAnoPend", q(s == "0" ? programa.AnoCalendario : s == "1" ? programa.AnoExercicio : ""), 0, 1);
    const std::string r = pf.In_Retificadora.str();
    painel("PanTipopend", r == "0" ? "Original" : r == "1" ? "Retificadora" : "", 0, 2);
    geral->addLayout(cabecalho);

    // An immediately invoked lambda creates and adds the "ERROS:" label, which is then made bold.
    auto* rotulo = [&](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        geral->addWidget(l);
        return l;
    }("Label1", "ERROS:");
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    // fromUtf8 because the texts carry accented letters.
    for (auto [nome, texto] : {std::pair{"Label3", "NO REGISTRO TIPO R01 -  IMPEDEM a importação da declaração."},
                               std::pair{"Label2", "NOS DEMAIS REGISTROS -  IMPEDEM a importação do registro indicado."}}) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(nome);
        geral->addWidget(l);
    }

    auto* grade = new QTableWidget(this);
    grade->setObjectName("TDBGrid1");
    grade->setAccessibleName(QString::fromUtf8("Pendências da importação"));
    grade->setColumnCount(5);
    grade->setHorizontalHeaderLabels({"Registro", "Tipo do Registro", "Definição", "Campo", "Descrição "});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setWordWrap(true);
    // Column 1 puts the form and folder names on two lines; word wrap plus resizeRowsToContents
    // gives those rows the height they need.
    const auto linhas = LeErrosImportacao(b);
    grade->setRowCount(static_cast<int>(linhas.size()));
    for (size_t i = 0; i < linhas.size(); ++i) {
        const int l = static_cast<int>(i);
        const LinhaErroImportacao& e = linhas[i];
        grade->setItem(l, 0, new QTableWidgetItem(q(e.CO_SEQUENCIA)));
        grade->setItem(l, 1, new QTableWidgetItem(q(e.No_Ficha + "\n" + e.No_Pasta)));
        grade->setItem(l, 2, new QTableWidgetItem(DefinicaoItem(q(e.In_Mensagem))));
        grade->setItem(l, 3, new QTableWidgetItem(q(e.No_Campo).trimmed()));
        grade->setItem(l, 4, new QTableWidgetItem(q(e.No_Mensagem)));
    }
    grade->resizeRowsToContents();
    geral->addWidget(grade, 1);

    auto* rodape = new QHBoxLayout;
    // The counts come from their own query, ContaErrosImportacao, not from the rows just listed.
    const ContagemErrosImportacao contagem = ContaErrosImportacao(b);
    auto* avisos = new QLabel("Avisos - " + QString::number(contagem.avisos), this);
    avisos->setObjectName("PanErro1");
    auto* erros = new QLabel("Erros - " + QString::number(contagem.erros), this);
    erros->setObjectName("PanErro0");
    rodape->addWidget(avisos);
    rodape->addWidget(erros);
    rodape->addStretch();
    auto* imprimir = new QPushButton("&Imprimir", this);
    imprimir->setObjectName("CmdImprimir");
    imprimir->setAccessibleName("Imprimir");
    connect(imprimir, &QPushButton::clicked, this, [this] {
        // Prints from the stored copy of the profile, which lives as long as the dialog.
        ImprimeRelatorio(this, programa_, programa_.mensagens->interacao(), kImpressaoErrosImportacao, &perfil_);
    });
    auto* fechar = new QPushButton("&Fechar", this);
    fechar->setObjectName("ComFechar");
    // Fechar accepts, but the title-bar close and Escape also end in done, so every way out
    // empties the table.
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    rodape->addWidget(imprimir);
    rodape->addWidget(fechar);
    geral->addLayout(rodape);
    resize(760, 480);
}

void JanelaErroImportacao::done(int r) {
    // The table is emptied before the base class closes, on accept, reject or close alike.
    LimpaErrosImportacao(*programa_.banco);
    QDialog::done(r);
}

}  // namespace velt::ui
