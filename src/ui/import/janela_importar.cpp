/*
 * Runs the import dialog: the user picks a volume, a folder and a file, and Ok hands the path to
 * LerDisquete. It passes an Interacao that drives the dialog's progress bar and reports
 * cancellation. During a run, the source panel gives way to a progress panel whose labels
 * atualizaPic fills when the reader reports the declaration's profile. Afterwards the error dialog
 * opens if LeErrosImportacao returns rows, and the folder is listed again. importando_ and
 * cancelaImportacao_ tie done to the run: closing while importing only asks the reader to stop,
 * and closing otherwise discards an unfinished import.
 */
#include "import/janela_importar.hpp"
#include "comum/controles.hpp"
#include "comum/volumes.hpp"

#include "import/arquivos_origem.hpp"
#include "import/janela_erro_importacao.hpp"
#include "import/leitura.hpp"
#include "import/relatorio_erros.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/formato_br.hpp"
#include "base/interacao.hpp"
#include "store/perfil.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velt::ui {

namespace {

// Appended to the shown text of out-of-pattern names. The plain name stays in Qt::UserRole, and
// the text ending in this mark is how out-of-pattern entries are told apart.
const QString kMarcaForaDoPadrao = QStringLiteral("  (nome fora do padrão)");

// The dialog's side of the run: progress goes to its own bar, the rest to the program.
class InteracaoImportar : public Interacao {
public:
    // The flag is held by reference, so setting the dialog's cancelaImportacao_ is seen by the
    // next cancelado() call.
    InteracaoImportar(Interacao& base, QProgressBar* barra, const bool& cancela)
        : base_(base), barra_(barra), cancela_(cancela) {}
    int exibe(const Mensagem& m) override { return base_.exibe(m); }
    void progresso(const std::string&, int atual, int total) override {
        // A total of 0 or less sets the maximum to 100, since a bar with a 0 maximum turns into a
        // busy indicator.
        barra_->setMaximum(total > 0 ? total : 100);
        barra_->setValue(atual);
        // Processing events mid-run repaints the bar and lets Cancelar or Escape reach done, which
        // raises the cancel flag.
        QApplication::processEvents();
    }
    // The run stops if either this dialog or the program's own interaction asks for it.
    bool cancelado() override { return cancela_ || base_.cancelado(); }
    void processaEventos() override { QApplication::processEvents(); }
    void ocupado(bool sim) override { base_.ocupado(sim); }

private:
    Interacao& base_;
    QProgressBar* barra_;
    const bool& cancela_;
};

}  // namespace

JanelaImportar::JanelaImportar(QWidget* pai, Programa& programa, Interacao& interacao)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      programa_(programa),
      interacao_(interacao) {
    setObjectName("frmImportar");
    setWindowTitle("Importar Declaração");
    auto* geral = new QVBoxLayout(this);
    rotulo_ = new QLabel("Selecionar a origem dos dados:", this);
    rotulo_->setObjectName("lblOrigem");
    geral->addWidget(rotulo_);

    auto* linha = new QHBoxLayout;
    geral->addLayout(linha);
    auto* quadro = new QGroupBox(" Origem ", this);
    origem_ = quadro;
    auto* g = new QGridLayout(quadro);
    unidades_ = new QComboBox(quadro);
    unidades_->setObjectName("Drive1");
    auto* lu = new QLabel("&Unidade Origem:", quadro);
    lu->setBuddy(unidades_);
    pastas_ = new QListWidget(quadro);
    pastas_->setObjectName("Dir1");
    pastas_->setAccessibleName("Pasta Origem");
    auto* lp = new QLabel("&Pasta Origem:", quadro);
    lp->setBuddy(pastas_);
    nome_ = new QLineEdit(quadro);
    nome_->setObjectName("Text1");
    nome_->setAccessibleName("Nome do arquivo");
    arquivos_ = new QListWidget(quadro);
    arquivos_->setObjectName("File1");
    arquivos_->setAccessibleName("Arquivos");
    arquivos_->setSortingEnabled(true);
    g->addWidget(lu, 0, 0);
    g->addWidget(unidades_, 1, 0);
    g->addWidget(lp, 2, 0);
    g->addWidget(pastas_, 3, 0);
    g->addWidget(new QLabel("Nome do Arquivo:", quadro), 0, 1);
    g->addWidget(nome_, 1, 1);
    g->addWidget(arquivos_, 2, 1, 2, 1);
    // The current folder and the names the list shows (others are left out on purpose).
    pastaAtual_ = new QLabel(quadro);
    pastaAtual_->setObjectName("lblPastaAtual");
    pastaAtual_->setTextFormat(Qt::PlainText);
    pastaAtual_->setWordWrap(true);
    g->addWidget(pastaAtual_, 4, 0, 1, 2);
    // %1 becomes the exercise year in the listed file name.
    auto* regra = new QLabel(QString::fromUtf8("São listados os arquivos TRELMORA%1.TXT, os terminados em KVF e os de "
                                               "nome com 14 dígitos terminado em 0, 1 ou 2; os demais arquivos .TXT "
                                               "aparecem marcados como fora do padrão.")
                                 .arg(q(programa_.AnoExercicio)),
                             quadro);
    regra->setObjectName("lblNomesListados");
    regra->setWordWrap(true);
    g->addWidget(regra, 5, 0, 1, 2);
    linha->addWidget(quadro, 1);

    painelProgresso_ = new QWidget(this);
    painelProgresso_->setObjectName("picProgresso");
    auto* pp = new QGridLayout(painelProgresso_);
    barra_ = new QProgressBar(painelProgresso_);
    barra_->setObjectName("ProgressBar1");
    pp->addWidget(barra_, 0, 0, 1, 2);
    auto valor = [&](const char* legenda, int l, const char* nome) {
        pp->addWidget(new QLabel(legenda, painelProgresso_), l, 0);
        auto* v = new QLabel(painelProgresso_);
        v->setObjectName(nome);
        pp->addWidget(v, l, 1);
        return v;
    };
    nomeEmpresarial_ = valor("Nome Empresarial", 1, "lblNome");
    cnpj_ = valor("CNPJ", 2, "lblCNPJ");
    ano_ = valor("Ano-calendário", 3, "lblAno");
    tipo_ = valor("Tipo", 4, "lblTipo");
    // Hidden until a run starts, when it takes the source panel's place.
    painelProgresso_->hide();
    linha->addWidget(painelProgresso_, 1);

    LinhaBotoes botao(linha, this, LinhaBotoes::Disposicao::Coluna);
    ok_ = botao("&Ok", "cmdOk");
    // Disabled until the name field holds something other than blanks.
    ok_->setEnabled(false);
    ok_->setDefault(true);
    cancelar_ = botao("&Cancelar", "cmdCancelar");
    ajuda_ = botao("&Ajuda", "cmdAjuda");

    // Volumes: the program's and the removable ones.
    const QString programaPasta = q(programa.CaminhoPrograma.string());
    unidades_->addItems(UnidadesOferecidas(programaPasta));
    // Connected after addItems, so filling the box does not navigate. Picking a volume moves to
    // its root only when the current folder is not already on it.
    connect(unidades_, &QComboBox::currentTextChanged, this, [this](const QString& raiz) {
        if (!pasta_.startsWith(raiz)) mudaPasta(raiz);
    });
    connect(pastas_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The activated entry's text is resolved against the current folder.
        mudaPasta(QDir(pasta_).absoluteFilePath(item->text()));
    });
    connect(arquivos_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The field gets the plain name from Qt::UserRole, without the out-of-pattern mark.
        if (item) nome_->setText(item->data(Qt::UserRole).toString());
    });
    connect(arquivos_, &QListWidget::itemActivated, this, [this](QListWidgetItem*) {
        // Double-click or Enter on a file imports only when Ok is enabled.
        if (ok_->isEnabled()) importa();
    });
    connect(nome_, &QLineEdit::textChanged, this, [this] { atualizaOk(); });
    connect(ok_, &QPushButton::clicked, this, &JanelaImportar::importa);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    mudaPasta(programaPasta);
}

void JanelaImportar::mudaPasta(const QString& pasta) {
    QDir d(pasta);
    // A folder that does not exist is ignored, and the previous listing stays.
    if (!d.exists()) return;
    pasta_ = d.absolutePath();
    pastaAtual_->setText(QString::fromUtf8("Pasta: ") + QDir::toNativeSeparators(pasta_));
    ListaSubpastas(pastas_, d);
    arquivos_->clear();
    for (const auto& a : ArquivosImportaveis(pasta_.toStdString(), programa_.AnoExercicio)) {
        auto* item = new QListWidgetItem(q(a.nome) + (a.foraDoPadrao ? kMarcaForaDoPadrao : QString()));
        item->setData(Qt::UserRole, q(a.nome));
        if (a.foraDoPadrao) item->setForeground(arquivos_->palette().color(QPalette::Disabled, QPalette::Text));
        arquivos_->addItem(item);
    }
    // the first file whose name follows the rule is proposed
    QString proposto;
    // The first entry without the mark is proposed: with the list [A (marked), B], B is proposed.
    // With only marked files, the field is left empty and Ok disabled.
    for (int i = 0; i < arquivos_->count() && proposto.isEmpty(); ++i)
        if (!arquivos_->item(i)->text().endsWith(kMarcaForaDoPadrao)) proposto = arquivos_->item(i)->data(Qt::UserRole).toString();
    nome_->setText(proposto);
    atualizaOk();
}

// A name of blanks only keeps Ok disabled.
void JanelaImportar::atualizaOk() { ok_->setEnabled(!nome_->text().trimmed().isEmpty()); }

void JanelaImportar::atualizaPic(const PerfilDeclaracao& pf) {
    nomeEmpresarial_->setText(q(std::string(pf.No_Nome_Empresarial.aparado())));
    // The CNPJ and the kind stay blank unless the profile is aberta(); the company name is shown
    // in either case.
    cnpj_->setText(pf.aberta() ? q(FormataTexto(pf.Nu_CNPJ.aparado(), "@@.@@@.@@@/@@@@-@@")) : QString());
    const std::string s = pf.In_SituacaoDeclaracao.str();
    ano_->setText(q(s == "0" ? programa_.AnoCalendario : s == "1" ? programa_.AnoExercicio : ""));
    const std::string r = pf.In_Retificadora.str();
    tipo_->setText(!pf.aberta() ? QString() : r == "1" ? "Retificadora" : "Original");
    // Processing events lets the labels repaint while the reader is still running.
    QApplication::processEvents();
}

void JanelaImportar::importa() {
    origem_->hide();
    painelProgresso_->show();
    rotulo_->setText("Importando declaração");
    // Problems from a previous run are cleared first, so afterwards the table holds only this
    // run's problems.
    LimpaErrosImportacao(*programa_.banco);
    // Cancelar stays enabled so the run can be stopped.
    for (auto* b : {ok_, ajuda_}) b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    InteracaoImportar ui(interacao_, barra_, cancelaImportacao_);
    // The path is the current folder plus the trimmed typed name.
    const std::string caminho = (QDir(pasta_).absolutePath() + "/" + nome_->text().trimmed()).toStdString();
    importando_ = true;
    // Reset before the run; the interaction already holds a reference to this flag.
    cancelaImportacao_ = false;
    // LerDisquete blocks until done; the dialog stays responsive only through the events processed
    // by ui.
    const ResultadoImportacao r =
        LerDisquete(programa_, ui, caminho, [this](const PerfilDeclaracao& pf) { atualizaPic(pf); });
    importando_ = false;
    QApplication::restoreOverrideCursor();
    ajuda_->setEnabled(true);
    origem_->show();
    painelProgresso_->hide();
    rotulo_->setText("Selecionar a origem dos dados:");
    // The error dialog opens only when the run left problems, and closing it empties them.
    if (!LeErrosImportacao(*programa_.banco).empty()) {
        JanelaErroImportacao erros(this, programa_, r.perfil);
        erros.exec();
    }
    // A default-built profile refills the progress labels for the next run.
    atualizaPic(PerfilDeclaracao{});
    // Listing the folder again refreshes the files and proposes a name anew.
    mudaPasta(pasta_);
}

void JanelaImportar::done(int r) {
    if (importando_) {  // "&Cancelar" or Escape while importing: the run stops at the next record
        cancelaImportacao_ = true;
        return;
    }
    // Outside a run, any close discards an import left unfinished before the dialog goes away.
    DescartaImportacaoInacabada(*programa_.banco);
    QDialog::done(r);
}

void MostraImportar(QWidget* pai, Programa& programa, Interacao& interacao) {
    // Modal and on the stack: the call returns once the dialog is closed.
    JanelaImportar j(pai, programa, interacao);
    j.exec();
}

}  // namespace velt::ui
