#include "forms/janela_grade.hpp"

#include "calc/contexto.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/coluna_corrente.hpp"
#include "forms/cursor.hpp"
#include "forms/grade_ficha.hpp"
#include "forms/modelo_grade.hpp"
#include "store/programa.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace velt::ui {

namespace {

const char* const kLegendas[] = {"Contribuinte do IPI", "Contribuinte do ICMS", "Contribuinte do ISS"};
const char* const kNomesCaixas[] = {"chkIn_IPI", "chkIn_ICMS", "chkIn_ISS"};

}  // namespace

bool JanelaGrade::MostraFicha(const Dicionario& dic, const std::string& ficha) {
    return !PeriodicidadeDaFicha(dic, ficha).empty();
}

JanelaGrade::JanelaGrade(Programa& programa, const std::string& ficha, const char* janela, int topicoAjuda,
                         QWidget* pai)
    : QWidget(pai), ctx_(std::make_unique<ContextoCalculo>(programa)) {
    setObjectName(QString::fromUtf8(janela));
    setProperty("topicoAjuda", topicoAjuda);
    if (auto m = AbreFichaNaTela(*ctx_, ficha)) ficha_ = std::move(*m);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    titulo_ = new QLabel(ficha_.simples() ? QStringLiteral("Ficha 04") : QString(), this);
    titulo_->setObjectName("lblTituloForm");
    QFont f = titulo_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    titulo_->setFont(f);
    titulo_->setAlignment(Qt::AlignHCenter);
    titulo_->setWordWrap(true);
    const QString descricao = QString::fromStdString(ficha_.atributos.texto(AF_No_Descricao)).trimmed();
    if (!descricao.isEmpty()) titulo_->setText(descricao);
    titulo_->setAccessibleName(titulo_->text());
    layout->addWidget(titulo_);
    if (ficha_.simples()) criaCaixas(layout);

    modelo_ = new ModeloGrade(*ctx_, ficha_, this);
    grade_ = new GradeFicha(*modelo_, this);
    grade_->setAccessibleName(titulo_->text());
    layout->addWidget(grade_, 1);
    connect(grade_, &GradeFicha::colunaMudou, this, &JanelaGrade::colunaMudou);
    connect(qApp, &QApplication::focusChanged, this, &JanelaGrade::focoMudou);
    // the cursor starts on the first focus line of the first capture column
    grade_->posiciona(PosicaoInicial(ficha_));
    setFocusProxy(grade_);
}

JanelaGrade::~JanelaGrade() {
    disconnect(qApp, &QApplication::focusChanged, this, &JanelaGrade::focoMudou);
    if (!fechada_) {
        grade_->confirmaEditor();
        fechada_ = true;
        grava(false);
    }
}

void JanelaGrade::criaCaixas(QVBoxLayout* layout) {
    auto* linha = new QHBoxLayout;
    for (size_t i = 0; i < caixas_.size(); ++i) {
        // the box's own text is the label beside it: clicking it toggles the box when enabled
        auto* c = new QCheckBox(QString::fromUtf8(kLegendas[i]), this);
        c->setObjectName(kNomesCaixas[i]);
        c->setAccessibleName(c->text());
        c->installEventFilter(this);
        const auto qual = static_cast<IndicadorMes>(i);
        connect(c, &QCheckBox::clicked, this, [this, qual](bool marcada) { caixaClicada(qual, marcada); });
        linha->addWidget(c);
        caixas_[i] = c;
    }
    linha->addStretch(1);
    layout->addLayout(linha);
}

void JanelaGrade::colunaMudou(int coluna) {
    if (!ficha_.simples()) return;
    EntraNaColuna(*ctx_, ficha_, coluna);
    modelo_->atualizaColunas(coluna);
    mostraCaixas(coluna);
}

void JanelaGrade::mostraCaixas(int coluna) {
    if (!ficha_.simples() || coluna < kPrimeiraColunaValor) return;
    const auto& f = ficha_.meses[static_cast<size_t>(PeriodoDaColuna(ficha_, ctx_->perfil(), coluna))];
    const std::array<std::pair<const std::string*, bool>, 3> estado{
        {{&f.ipi, ficha_.caixas.ipi}, {&f.icms, ficha_.caixas.icms}, {&f.iss, ficha_.caixas.iss}}};
    for (size_t i = 0; i < caixas_.size(); ++i) {
        QSignalBlocker bloqueio(caixas_[i]);  // the program's change is not a user's click
        caixas_[i]->setChecked(*estado[i].first == "1");
        caixas_[i]->setEnabled(estado[i].second);
    }
}

void JanelaGrade::caixaClicada(IndicadorMes qual, bool marcada) {
    const int coluna = grade_->posicao().coluna;
    MarcaIndicadorMes(*ctx_, ficha_, coluna, qual, marcada);
    modelo_->atualizaColunas(coluna);
    mostraCaixas(coluna);
}

bool JanelaGrade::eventFilter(QObject* objeto, QEvent* e) {
    // Tab or Enter in a box takes the cursor to the grid, on the first focus line of the current column
    if (e->type() == QEvent::KeyPress && qobject_cast<QCheckBox*>(objeto)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool avanca = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (avanca && !(k->modifiers() & Qt::ShiftModifier)) {
            PosicaoCursor p = PosicaoInicial(ficha_);
            p.coluna = grade_->posicao().coluna;
            grade_->posiciona(p);
            grade_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

void JanelaGrade::grava(bool emSegundoPlano) {
    try {
        GravaFichaDaJanela(*ctx_, ficha_, grade_->posicao().coluna, emSegundoPlano);
    } catch (const std::exception& e) {
        ctx_->mostraErro(e.what());
    }
    if (!fechada_) {
        modelo_->atualizaColunas();
        mostraCaixas(grade_->posicao().coluna);
    }
}

void JanelaGrade::GravaFichaCorrente() {
    grade_->confirmaEditor();
    grava(true);
}

void JanelaGrade::AtualizaFicha() {
    try {
        if (auto m = AbreFichaNaTela(*ctx_, ficha_.ficha)) modelo_->recarregado(std::move(*m));
    } catch (const std::exception& e) {
        ctx_->mostraErro("Restaura Grid: \n" + std::string(e.what()));
        return;
    }
    grade_->dimensiona();
    QApplication::processEvents();
    if (!grade_->isEnabled()) return;
    grade_->setFocus();
    grade_->posiciona(PosicaoInicial(ficha_));
}

void JanelaGrade::focoMudou(QWidget* antes, QWidget* agora) {
    if (fechada_ || !antes || !isAncestorOf(antes) || (agora && isAncestorOf(agora))) return;
    grava(false);
}

void JanelaGrade::closeEvent(QCloseEvent* e) {
    if (!fechada_) {
        grade_->confirmaEditor();
        fechada_ = true;
        grava(false);
    }
    e->accept();
}

void JanelaGrade::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    grade_->scrollTo(grade_->currentIndex());
    grade_->setFocus();
}

}  // namespace velt::ui
