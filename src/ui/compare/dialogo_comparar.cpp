/*
 * Lets the user pick two declarations of a company and shows how they differ. The constructor
 * fills both combo boxes from the program's declaration list, with the declaration id as item data
 * and the CNPJ under a role of its own, then wires the controls. primeiraMudou preselects a
 * matching second declaration, and origemMudou enables either the second combo or the file field.
 * compara asks the core for the comparison, either against the program or against a file, and
 * mostra turns the result into a tree of forms and items plus a table of the Simples due per
 * month. ErroComparacao failures are shown as a message.
 */
#include "compare/dialogo_comparar.hpp"

#include "base/formato_br.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"
#include "comum/controles.hpp"
#include "compare/comparacao_declaracoes.hpp"
#include "compare/programa_temporario.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "shell/inicializacao.hpp"
#include "store/programa.hpp"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velt::ui {

namespace {

// addItem stores the declaration id under Qt::UserRole, which currentData reads by default, so the
// CNPJ takes the next role.
constexpr int kPapelCnpj = Qt::UserRole + 1;


// A side without the value shows "(ausente)" for text and "-" for an amount.
QString textoLado(const std::optional<std::string>& t) { return t ? q(*t) : QStringLiteral("(ausente)"); }
QString textoLado(const std::optional<Moeda>& m) { return m ? q(TextoMontante(*m)) : QStringLiteral("-"); }

// A label with its accessible name, attached to its control.
QLabel* rotulo(const char* texto, QWidget* controle, QWidget* dono) {
    auto* l = new QLabel(QString::fromUtf8(texto), dono);
    l->setBuddy(controle);
    // The accessible name is the label text without "&", so "&Primeira declaração:" gives
    // "Primeira declaração:".
    controle->setAccessibleName(l->text().remove('&'));
    return l;
}

}  // namespace

DialogoComparar::DialogoComparar(Programa& p, Interacao& interacao, QWidget* pai)
    : DialogoPrograma(p, interacao, "frmComparar", pai) {
    setWindowTitle(QStringLiteral("Comparar Declarações"));
    auto* geral = new QVBoxLayout(this);

    auto* escolha = new QGroupBox(QStringLiteral("Declarações"), this);
    escolha->setAccessibleName(escolha->title());
    auto* grade = new QGridLayout(escolha);
    primeira_ = new QComboBox(escolha);
    primeira_->setObjectName("cboPrimeira");
    segunda_ = new QComboBox(escolha);
    segunda_->setObjectName("cboSegunda");
    // Both combos get the same items in the same order, so an index means the same declaration in
    // each, and primeiraMudou depends on this. Each text is the trimmed first column, then name,
    // type and year, joined by " - ".
    for (const LinhaLista& l : ListaDeclaracoes(p_)) {
        const QString texto = q(std::string(Apara(l.colunas[0]))) + " - " + q(l.nome) + " - " + q(l.tipo) + " - " +
                              q(l.ano);
        for (QComboBox* lista : {primeira_, segunda_}) {
            lista->addItem(texto, QVariant::fromValue<qlonglong>(l.declaracao));
            lista->setItemData(lista->count() - 1, q(l.cnpj), kPapelCnpj);
        }
    }
    grade->addWidget(rotulo("&Primeira declaração:", primeira_, escolha), 0, 0);
    grade->addWidget(primeira_, 0, 1, 1, 2);
    // Checking this radio takes the second declaration from the program. It starts checked, so the
    // file field starts disabled.
    doPrograma_ = new QRadioButton(QStringLiteral("&Segunda declaração:"), escolha);
    doPrograma_->setObjectName("optSegundaDeclaracao");
    doPrograma_->setAccessibleName(QStringLiteral("Segunda declaração"));
    doPrograma_->setChecked(true);
    segunda_->setAccessibleName(QStringLiteral("Segunda declaração"));
    grade->addWidget(doPrograma_, 1, 0);
    grade->addWidget(segunda_, 1, 1, 1, 2);
    doArquivo_ = new QRadioButton(QStringLiteral("Ar&quivo (.DEC ou .txt):"), escolha);
    doArquivo_->setObjectName("optArquivo");
    doArquivo_->setAccessibleName(QStringLiteral("Arquivo (.DEC ou .txt)"));
    arquivo_ = new QLineEdit(escolha);
    arquivo_->setObjectName("txtArquivo");
    arquivo_->setAccessibleName(QStringLiteral("Arquivo (.DEC ou .txt)"));
    auto* procurar = new QPushButton(QStringLiteral("Pr&ocurar..."), escolha);
    procurar->setObjectName("cmdProcurar");
    procurar->setAccessibleName(QStringLiteral("Procurar..."));
    procurar_ = procurar;
    grade->addWidget(doArquivo_, 2, 0);
    grade->addWidget(arquivo_, 2, 1);
    grade->addWidget(procurar, 2, 2);
    grade->setColumnStretch(1, 1);
    geral->addWidget(escolha);

    // The default disposition pushes the buttons to the right.
    LinhaBotoes botao(geral, this);
    QPushButton* comparar = botao("&Comparar", "cmdComparar");
    QPushButton* fechar = botao("&Fechar", "cmdFechar");

    resultado_ = new QLabel(this);
    resultado_->setObjectName("lblResultado");
    resultado_->setWordWrap(true);
    geral->addWidget(resultado_);

    diferencas_ = new QTreeWidget(this);
    diferencas_->setObjectName("trvDiferencas");
    diferencas_->setAccessibleName(QStringLiteral("Diferenças"));
    diferencas_->setHeaderLabels({QStringLiteral("Ficha / Item"), QStringLiteral("Mês"), QStringLiteral("Primeira"),
                                  QStringLiteral("Segunda")});
    diferencas_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    diferencas_->header()->setStretchLastSection(false);
    diferencas_->setAlternatingRowColors(true);
    diferencas_->setUniformRowHeights(true);
    // The stretch factors 3 and 2 share extra height between the differences tree and the Simples
    // table.
    geral->addWidget(diferencas_, 3);

    tituloSimples_ = new QLabel(QStringLiteral("Simples devido por mês"), this);
    tituloSimples_->setObjectName("lblSimples");
    geral->addWidget(tituloSimples_);
    simples_ = new QTableWidget(0, 3, this);
    simples_->setObjectName("grdSimples");
    simples_->setAccessibleName(QStringLiteral("Simples devido por mês"));
    simples_->setHorizontalHeaderLabels({QStringLiteral("Mês"), QStringLiteral("Primeira"), QStringLiteral("Segunda")});
    PreparaGradeLinhas(simples_, QAbstractItemView::SingleSelection);
    simples_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    simples_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    geral->addWidget(simples_, 2);

    connect(primeira_, &QComboBox::currentIndexChanged, this, [this] { primeiraMudou(); });
    connect(doPrograma_, &QRadioButton::toggled, this, [this] { origemMudou(); });
    connect(procurar, &QPushButton::clicked, this, [this] { procura(); });
    connect(comparar, &QPushButton::clicked, this, [this] { compara(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    // These are called once here so the initial selection and the enabled controls match before
    // any signal fires.
    primeiraMudou();
    origemMudou();
    resize(900, 640);
}

// The second declaration starts as another one of the same company, when there is one.
void DialogoComparar::primeiraMudou() {
    // The second combo takes the first other index with the same CNPJ. For items A (CNPJ 1), B
    // (CNPJ 2) and C (CNPJ 1), choosing A selects C. Choosing B finds no match, and the second
    // selection stays as it was.
    const QString cnpj = primeira_->currentData(kPapelCnpj).toString();
    for (int i = 0; i < segunda_->count(); ++i)
        if (i != primeira_->currentIndex() && segunda_->itemData(i, kPapelCnpj).toString() == cnpj) {
            segunda_->setCurrentIndex(i);
            return;
        }
}

void DialogoComparar::origemMudou() {
    const bool programa = doPrograma_->isChecked();
    segunda_->setEnabled(programa);
    arquivo_->setEnabled(!programa);
    procurar_->setEnabled(!programa);
}

void DialogoComparar::procura() {
    // The file dialog opens at the field's current text. Cancelling returns an empty name, which
    // leaves the field unchanged.
    const QString nome = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo de declaração"), arquivo_->text(),
                                                      QStringLiteral("Declarações (*.DEC *.dec *.txt *.TXT);;Todos (*)"));
    if (!nome.isEmpty()) arquivo_->setText(nome);
}

bool DialogoComparar::compara() {
    // An empty list gives index -1, and the method returns false here with no message.
    if (primeira_->currentIndex() < 0) return false;
    const std::int64_t primeira = primeira_->currentData().toLongLong();
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ComparacaoDeclaracoes c;
        if (doPrograma_->isChecked()) {
            c = ComparaDeclaracoes(p_, primeira, p_, segunda_->currentData().toLongLong());
        } else {
            // A file comparison also needs the default pristine folder, derived from the
            // executable's path. The file name is trimmed first.
            const std::filesystem::path pristina =
                PastaPristinaPadrao(QCoreApplication::applicationFilePath().toStdString());
            c = ComparaComArquivo(p_, primeira, arquivo_->text().trimmed().toStdString(), pristina);
        }
        QApplication::restoreOverrideCursor();
        mostra(c);
        return true;
    } catch (const ErroComparacao& e) {
        QApplication::restoreOverrideCursor();
        ui_.mostra(e.what(), Botoes::OkErro, " VELT 2008");
        return false;
    }
}

void DialogoComparar::mostra(const ComparacaoDeclaracoes& c) {
    diferencas_->clear();
    // The count picks its word: 1 gives "item", and any other count gives "itens".
    resultado_->setText(c.iguais() ? QStringLiteral("As declarações são iguais.")
                                   : QStringLiteral("As declarações diferem em %1 %2.")
                                         .arg(c.quantidade())
                                         .arg(c.quantidade() == 1 ? "item" : "itens"));
    resultado_->setAccessibleName(resultado_->text());
    for (const DiferencaFicha& f : c.fichas) {
        auto* ficha = new QTreeWidgetItem(diferencas_, {q(f.pasta + " - " + f.descricao)});
        QFont negrito = ficha->font(0);
        negrito.setBold(true);
        ficha->setFont(0, negrito);
        // A form present on only one side gets a child line saying which side has it.
        if (!f.naPrimeira || !f.naSegunda)
            new QTreeWidgetItem(ficha, {f.naPrimeira ? QStringLiteral("Ficha somente na primeira declaração")
                                                     : QStringLiteral("Ficha somente na segunda declaração")});
        for (const DiferencaItem& i : f.itens) {
            QString item = q(i.item);
            // An item label gets its register as a prefix when there is one. Calculated items get
            // " (calculada)" and blue text.
            if (!i.registro.empty()) item = q(i.registro) + " - " + item;
            if (i.calculado) item += QStringLiteral(" (calculada)");
            auto* linha = new QTreeWidgetItem(ficha, {item, q(i.periodo), textoLado(i.antes), textoLado(i.depois)});
            linha->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            linha->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            if (i.calculado) linha->setForeground(0, QColor(0, 0, 255));
        }
    }
    diferencas_->expandAll();
    // Columns 1 to 3 fit their contents after expanding, and column 0 stretches to take the rest.
    for (int col = 1; col < 4; ++col) diferencas_->resizeColumnToContents(col);

    // The title names the Simples item when the comparison gives one.
    tituloSimples_->setText(c.itemSimples.empty() ? QStringLiteral("Simples devido por mês")
                                                  : QStringLiteral("Simples devido por mês (%1)").arg(q(c.itemSimples)));
    simples_->setRowCount(static_cast<int>(c.simples.size()));
    for (int r = 0; r < static_cast<int>(c.simples.size()); ++r) {
        const SimplesDoMes& s = c.simples[static_cast<size_t>(r)];
        const QString celulas[] = {q(s.nome), textoLado(s.antes), textoLado(s.depois)};
        for (int col = 0; col < 3; ++col) {
            auto* item = new QTableWidgetItem(celulas[col]);
            if (col > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Every cell of a month whose value changed is bold.
            if (s.mudou()) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            simples_->setItem(r, col, item);
        }
    }
}

// Runs the dialog modally and always returns an empty result.
ResultadoDialogo CompararDeclaracoes(ContextoDialogo& c) {
    DialogoComparar d(c.programa, c.interacao, c.pai);
    d.exec();
    return {};
}

}  // namespace velt::ui
