/*
 * Builds the "Nova Declaração" window and binds every control to FormularioNova f_. Each click,
 * edit or focus loss is passed to f_, and a Reacao it returns may rewrite the field or keep the
 * focus there. atualiza then copies f_'s state back onto the widgets: check marks, enabled fields,
 * period labels, month lists and Ok. The tratando_ flag stops a rewrite or focus change made while
 * one field is handled from re-entering the edit and focus-out handlers. Ok runs ConfirmaNova,
 * which may ask through escolheResumo, and the dialog closes unless the outcome is Permanece.
 */
#include "lifecycle/dialogo_nova.hpp"
#include "comum/controles.hpp"

#include "lifecycle/dialogo_resumo.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velt::ui {

namespace {
// Keeps only the digits of a masked field, so mask literals and blank positions drop out. For
// example, "12.345.678/0001-90" gives "12345678000190".
std::string digitos(const QLineEdit* e) {
    std::string s;
    for (QChar c : e->text())
        if (c.isDigit()) s += static_cast<char>(c.unicode());
    return s;
}


// The text shown beside both limit boxes, the state one and the municipal one.
const char* const kLimite =
    "O Limite de Empresa de Pequeno Porte estabelecido pelo Convênio é diferente do Limite estabelecido para a União. ";
const char* const kMajorados =
    "A Pessoa Jurídica se dedica exclusivamente às seguintes atividades: Creche, Pré-escola, Estabelecimento de "
    "Ensino Fundamental, Centro de Formação de Condutores de Veículos Automotores de Transporte Terrestre de "
    "Passageiros e de Cargas, Agência Lotérica ou Agência Terceirizada de Correios.";
}  // namespace

DialogoNova::DialogoNova(Programa& p, QWidget* pai) : QDialog(pai), p_(p), f_(p) {
    setObjectName("frmNova");
    setWindowTitle("Nova Declaração");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no control box
    // By default the summary step is a modal DialogoResumo over this dialog, and its button choice
    // goes back to ConfirmaNova.
    escolheResumo = [this](const DadosResumo& d) {
        DialogoResumo r(d, this);
        r.exec();
        return r.escolha();
    };
    // The widgets must exist before atualiza runs, since it writes into every pointer that monta
    // sets.
    monta();
    f_.AcertaPeriodo();
    atualiza();
    setFixedWidth(820);
    adjustSize();
    // The height is the laid-out height, but never below 466.
    setFixedHeight(std::max(466, height()));
    // Without a primary screen the dialog keeps its default position.
    if (auto* tela = QApplication::primaryScreen()) {
        const QRect g = tela->availableGeometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + 77);  // centred, top at 1150 twips
    }
}

void DialogoNova::monta() {
    auto* raiz = new QVBoxLayout(this);
    // Each box is registered in caixas_ under its Caixa, so atualiza can restate every box from
    // f_.
    auto caixa = [this](Caixa c, const char* nome, const QString& texto) {
        auto* b = new QCheckBox(texto, this);
        b->setObjectName(nome);
        caixas_[c] = b;
        connect(b, &QCheckBox::clicked, this, [this, c, b](bool m) {
            f_.MarcaCaixa(c, m);
            // Unticking clears the dependent month or receipt, so no stale value stays in a field
            // that atualiza is about to disable.
            if (c == Caixa::ExclusaoSimples && !m) mesExclusao_->clear();
            if (c == Caixa::Retificadora && !m) recibo_->clear();
            atualiza();  // enables the dependent field first: a disabled field cannot take the focus
            if (c == Caixa::Retificadora && m) recibo_->setFocus();
            if (c == Caixa::ConvenioEstado && m) mesEstado_->setFocus();
            if (c == Caixa::ConvenioMunicipio && m) mesMunicipio_->setFocus();
            (void)b;
        });
        return b;
    };
    // The box gets no text of its own. A separate wrapping label, with the box as its buddy, lets
    // long text wrap beside the top of the box.
    auto rotuloLongo = [this, caixa](Caixa c, const char* nome, const char* texto) {
        auto* l = new QHBoxLayout;
        auto* b = caixa(c, nome, "");
        auto* t = new QLabel(texto, this);
        t->setWordWrap(true);
        t->setBuddy(b);
        l->addWidget(b, 0, Qt::AlignTop);
        l->addWidget(t, 1);
        return l;
    };
    // The event filter is what routes this field's focus loss to saiCampo and its Enter key to the
    // next control.
    auto mascara = [this](const char* nome, const QString& m, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setInputMask(m);
        e->setFixedWidth(largura);
        e->installEventFilter(this);
        return e;
    };

    // CNPJ, year, rectifying declaration
    auto* topo = new QHBoxLayout;
    auto* lCnpj = new QLabel(" CNPJ", this);
    cnpj_ = mascara("TDBMNu_CNPJ", "99.999.999/9999-99", 140);
    lCnpj->setBuddy(cnpj_);
    topo->addWidget(lCnpj);
    topo->addWidget(cnpj_);
    topo->addSpacing(20);
    topo->addWidget(new QLabel(q("Ano-calendário: " + p_.AnoCalendario), this));
    topo->addStretch();
    auto* chkRet = caixa(Caixa::Retificadora, "chkIn_Retificadora", "Declaração Retificadora");
    topo->addWidget(chkRet);
    fraRetificadora_ = new QGroupBox(this);
    fraRetificadora_->setObjectName("fraRetificadora");
    auto* lr = new QHBoxLayout(fraRetificadora_);
    lr->setContentsMargins(6, 2, 6, 2);
    // "\\-" makes the hyphen a literal, so the mask holds ten digits, a hyphen and two digits.
    recibo_ = mascara("TDBMNu_ReciboRetificadora", "9999999999\\-99", 120);
    recibo_->setAccessibleName(QString::fromUtf8("Número do recibo da declaração retificada"));
    lr->addWidget(recibo_);
    fraRetificadora_->setFixedWidth(150);
    topo->addWidget(fraRetificadora_);
    raiz->addLayout(topo);

    auto* titulo = new QLabel("Declaração Simplificada da Pessoa Jurídica - Simples", this);
    Negrito(titulo);
    titulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(titulo);

    // period, size class, criterion, exclusion
    auto* g = new QGridLayout;
    auto* lPer = new QLabel("Período:", this);
    inicio_ = mascara("TDBMDa_PeriodoInicial", "99/99", 50);
    lPer->setBuddy(inicio_);
    lblA_ = new QLabel(this);
    lblA_->setObjectName("lblA");
    lblFim_ = new QLabel(this);
    lblFim_->setObjectName("lblDa_PeriodoFinal");
    auto* per = new QHBoxLayout;
    per->addWidget(lPer);
    per->addWidget(inicio_);
    per->addWidget(lblA_);
    per->addWidget(lblFim_);
    per->addStretch();
    g->addLayout(per, 0, 0);

    // Each row of the code table becomes an item: its trimmed text is shown and its trimmed code
    // is stored as data. The item whose code is "0" is then selected; if no row has that code,
    // findData gives -1 and nothing is selected.
    auto combo = [this](const char* nome, const std::string& tabela, const char* codigo, const char* texto) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        c->installEventFilter(this);
        const auto r = p_.banco->consulta(p_.banco->FonteCodigos(tabela));
        for (size_t i = 0; i < r.tamanho(); ++i)
            c->addItem(q(apara(r.texto(i, texto))), q(apara(r.texto(i, codigo))));
        c->setCurrentIndex(c->findData("0"));
        return c;
    };
    enquadramento_ = combo("cboIn_Enquadramento", "CB_ENQUADRAMENTO", "In_Enquadramento", "No_Enquadramento");
    criterio_ = combo("cboIn_CriterioReceita", "CB_CRITERIO_RECEITA", "In_Criterio_Receita", "No_Criterio_Receita");
    // The criterion list gets a blank first entry carrying the code "0", and it starts selected.
    criterio_->insertItem(0, "", "0");
    criterio_->setCurrentIndex(0);
    // activated fires only on a user's choice and not on the setCurrentIndex calls in atualiza, so
    // refreshing does not feed back into f_.
    connect(enquadramento_, &QComboBox::activated, this, [this] {
        f_.DefineEnquadramento(enquadramento_->currentData().toString().toStdString());
        atualiza();
    });
    connect(criterio_, &QComboBox::activated, this, [this] {
        f_.DefineCriterio(criterio_->currentData().toString().toStdString());
        atualiza();
    });
    auto* lEnq = new QLabel("Condição de Enquadramento", this);
    lEnq->setBuddy(enquadramento_);
    auto* lCri = new QLabel("Critério de Reconhecimento das Receitas", this);
    lCri->setBuddy(criterio_);
    g->addWidget(lEnq, 1, 0);
    g->addWidget(enquadramento_, 2, 0);
    g->addWidget(lCri, 1, 1);
    g->addWidget(criterio_, 2, 1);

    auto* exc = new QHBoxLayout;
    exc->addWidget(caixa(Caixa::ExclusaoSimples, "chkIn_ExclusaoSimples", "Exclusão do Simples"));
    fraExclusao_ = new QGroupBox("Data dos Efeitos da Exclusão", this);
    fraExclusao_->setObjectName("FraExclusao");
    auto* le = new QHBoxLayout(fraExclusao_);
    mesExclusao_ = mascara("TDBMDa_ExclusaoSimples", "99", 34);
    lblAnoExclusao_ = new QLabel(q("/" + p_.AnoCalendario), this);
    le->addWidget(mesExclusao_);
    le->addWidget(lblAnoExclusao_);
    le->addStretch();
    exc->addWidget(fraExclusao_);
    g->addLayout(exc, 0, 1);
    raiz->addLayout(g);

    // regime boxes
    auto* flags = new QGridLayout;
    flags->addWidget(caixa(Caixa::AtivosExterior, "ChkIn_AtivosExterior", "Ativos no Exterior"), 0, 0);
    flags->addWidget(caixa(Caixa::Refis, "ChkIn_Refis", "Optante pelo Refis"), 0, 1);
    flags->addWidget(caixa(Caixa::Paes, "chkIn_Paes", "Optante pelo Paes"), 0, 2);
    flags->addWidget(caixa(Caixa::IPI, "chkIn_IPI", "Contribuinte do IPI"), 0, 3);
    raiz->addLayout(flags);
    raiz->addLayout(rotuloLongo(Caixa::PercentuaisMajorados, "chkIn_PercentuaisMajorados", kMajorados));

    // agreements
    auto grupo = [&](Caixa contrib, const char* nomeContrib, const char* textoContrib, Caixa conv,
                     const char* nomeConv, const char* textoConv, QComboBox*& mes, const char* nomeMes, Caixa lim,
                     const char* nomeLim, bool estado) {
        // Each group holds a contributor box, an indented agreement box, a month combo and a limit
        // box. estado tells f_ whether this is the state agreement or the municipal one.
        auto* box = new QGroupBox(this);
        auto* v = new QVBoxLayout(box);
        v->addWidget(caixa(contrib, nomeContrib, textoContrib));
        auto* h = new QHBoxLayout;
        h->addSpacing(16);
        h->addWidget(caixa(conv, nomeConv, textoConv));
        h->addStretch();
        v->addLayout(h);
        h = new QHBoxLayout;
        h->addSpacing(36);
        auto* lm = new QLabel("Convênio Vigente desde", this);
        mes = new QComboBox(this);
        mes->setObjectName(nomeMes);
        mes->setMinimumWidth(110);
        mes->installEventFilter(this);
        lm->setBuddy(mes);
        h->addWidget(lm);
        h->addWidget(mes);
        h->addStretch();
        v->addLayout(h);
        auto* hl = new QHBoxLayout;
        hl->addSpacing(16);
        hl->addLayout(rotuloLongo(lim, nomeLim, kLimite), 1);
        v->addLayout(hl);
        // The pointer is copied because mes refers to the lambda's parameter, which no longer
        // exists when the signal fires.
        QComboBox* m = mes;
        connect(m, &QComboBox::activated, this, [this, m, estado] {
            f_.DefineMesConvenio(estado, m->currentData().toString().toStdString());
            atualiza();
        });
        return box;
    };
    auto* conv = new QHBoxLayout;
    conv->addWidget(grupo(Caixa::ICMS, "chkIn_ICMS", "Contribuinte do ICMS", Caixa::ConvenioEstado,
                          "chkIn_ConvenioEstado", "Convênio com Unidade Federada", mesEstado_,
                          "cboDa_MesInicioConvenioEstado", Caixa::LimiteConvenioEstado, "chkIn_LimiteConvenioEstado",
                          true));
    conv->addWidget(grupo(Caixa::ISS, "chkIn_ISS", "Contribuinte do ISS", Caixa::ConvenioMunicipio,
                          "chkIn_ConvenioMunicipio", "Convênio com Município ou Distrito Federal", mesMunicipio_,
                          "cboDa_MesInicioConvenioMunicipio", Caixa::LimiteConvenioMunicipio,
                          "chkIn_LimiteConvenioMunicipio", false));
    raiz->addLayout(conv);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    ok_ = new QPushButton("Ok", this);
    ok_->setObjectName("cmdOK");
    cancelar_ = new QPushButton("Cancelar", this);
    cancelar_->setObjectName("cmdCancelar");
    ajuda_ = new QPushButton("Ajuda", this);
    ajuda_->setObjectName("cmdAjuda");
    // Enter presses the focused button, elsewhere "Ok" (fields and lists move on by themselves)
    for (auto* b : {ok_, cancelar_, ajuda_}) {
        b->setMinimumWidth(95);
        botoes->addWidget(b);
    }
    ok_->setDefault(true);
    botoes->addStretch();
    raiz->addLayout(botoes);
    connect(ok_, &QPushButton::clicked, this, &DialogoNova::confirma);
    // On press the CNPJ field is set to whatever f_.RestauraCNPJ returns; the click that follows
    // then cancels.
    connect(cancelar_, &QPushButton::pressed, this, [this] { cnpj_->setText(q(f_.RestauraCNPJ())); });
    connect(cancelar_, &QPushButton::clicked, this, [this] {
        // An empty result makes declaracaoAberta false after a cancel.
        resultado_ = {};
        reject();
    });
    connect(ajuda_, &QPushButton::clicked, this, [this] { abreAjuda(kTopicoAjuda); });

    connect(cnpj_, &QLineEdit::textEdited, this, [this] {
        f_.DigitaCNPJ(digitos(cnpj_));
        atualiza();
    });
    connect(recibo_, &QLineEdit::textEdited, this, [this] {
        f_.DigitaRecibo(digitos(recibo_));
        atualiza();
    });
    connect(inicio_, &QLineEdit::textEdited, this, [this] {
        // The guard stops a focus change caused by aplica from running saiCampo while this edit is
        // still being handled.
        if (tratando_) return;
        tratando_ = true;
        aplica(inicio_, f_.AlteraInicio(digitos(inicio_)));
        tratando_ = false;
    });
    connect(mesExclusao_, &QLineEdit::textEdited, this, [this] {
        if (tratando_) return;
        tratando_ = true;
        const Reacao r = f_.AlteraMesExclusao(digitos(mesExclusao_));
        aplica(mesExclusao_, r);
        // A change of the exclusion month can send the user back to the period start.
        if (r.focoNoInicio) inicio_->setFocus();
        tratando_ = false;
    });
    // Every child is filtered, so check boxes and buttons also get the key handling in
    // eventFilter.
    for (auto* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void DialogoNova::aplica(QLineEdit* campo, const Reacao& r) {
    // Only a rejected value is written back; an accepted edit keeps the user's own text. atualiza
    // runs in both cases.
    if (!r.aceito) {
        campo->setText(q(r.valor));
        if (r.mantemFoco) campo->setFocus();
    }
    atualiza();
}

void DialogoNova::saiCampo(QLineEdit* campo) {
    if (tratando_) return;
    // During FocusOut this is already the widget that is receiving the focus.
    QWidget* destino = QApplication::focusWidget();
    // Leaving the period start for Ajuda or Cancelar skips its validation, so a rejected start
    // cannot hold the focus and block help or cancelling.
    if (campo == inicio_ && (destino == ajuda_ || destino == cancelar_)) return;
    tratando_ = true;
    if (campo == cnpj_) aplica(cnpj_, f_.SaiCNPJ(digitos(cnpj_)));
    else if (campo == recibo_) aplica(recibo_, f_.SaiRecibo(digitos(recibo_)));
    else if (campo == inicio_) aplica(inicio_, f_.SaiInicio(digitos(inicio_)));
    else if (campo == mesExclusao_) aplica(mesExclusao_, f_.SaiMesExclusao(digitos(mesExclusao_)));
    tratando_ = false;
}

void DialogoNova::carregaMeses() {
    // versaoMeses_ starts at -1, so the lists load on the first call unless f_ reports -1. After
    // that they are rebuilt only when f_'s version changes.
    if (versaoMeses_ == f_.versaoMeses()) return;
    versaoMeses_ = f_.versaoMeses();
    const auto meses = f_.MesesConvenio();
    for (QComboBox* c : {mesEstado_, mesMunicipio_}) {
        c->clear();
        // Both combos get the same list: the month name as text and mm as data.
        for (const auto& [mm, nome] : meses) c->addItem(q(nome), q(mm));
    }
}

void DialogoNova::atualiza() {
    carregaMeses();
    const RegistroNova& r = f_.r;
    // Every registered box is restated, because f_ may tick, untick or disable boxes other than
    // the one clicked.
    for (auto& [c, b] : caixas_) {
        b->setChecked(f_.marcada(c));
        b->setEnabled(f_.habilitada(c));
    }
    const bool ret = r.In_Retificadora == "1";
    recibo_->setEnabled(ret);
    fraRetificadora_->setEnabled(ret);
    const bool exc = r.In_ExclusaoSimples == "1";
    mesExclusao_->setEnabled(exc);
    fraExclusao_->setEnabled(exc);
    lblA_->setText(q(f_.rotuloAno()));
    lblFim_->setText(q(f_.fimTexto()));
    for (auto [c, estado] : {std::pair{mesEstado_, true}, std::pair{mesMunicipio_, false}}) {
        c->setEnabled(f_.mesConvenioHabilitado(estado));
        const std::string mm = estado ? r.Da_MesInicioConvenioEstado : r.Da_MesInicioConvenioMunicipio;
        // A stored month that is not in the list gives -1 from findData, which falls back to the
        // first entry.
        c->setCurrentIndex(std::max(0, c->findData(q(mm))));
    }
    ok_->setEnabled(f_.OkHabilitado());
}

void DialogoNova::confirma() {
    // Confirming does nothing while f_ says Ok is unavailable.
    if (!f_.OkHabilitado()) return;
    resultado_ = ConfirmaNova(f_, f_.programa().DeclaracaoAberta, escolheResumo);
    // With Permanece the dialog stays open, and resultado_ keeps what ConfirmaNova returned.
    if (resultado_.desfecho != DesfechoNova::Permanece) accept();
}

bool DialogoNova::eventFilter(QObject* o, QEvent* e) {
    // Any line edit losing focus is validated through saiCampo.
    if (e->type() == QEvent::FocusOut) {
        if (auto* campo = qobject_cast<QLineEdit*>(o)) saiCampo(campo);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // F2 to F12 without Alt, and Shift+Insert, are swallowed for every filtered child, so
        // neither the widget nor the dialog sees them. Alt with a function key passes through.
        if ((k->key() >= Qt::Key_F2 && k->key() <= Qt::Key_F12 && !(k->modifiers() & Qt::AltModifier)) ||
            (k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ShiftModifier)))
            return true;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // On a check box, Enter, Up and Down move to the next control, while Left and Right move
        // to the previous one.
        if (qobject_cast<QCheckBox*>(o)) {
            if (enter || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) {
                focusPreviousChild();
                return true;
            }
        }
        if (enter && (qobject_cast<QComboBox*>(o) || qobject_cast<QLineEdit*>(o))) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void DialogoNova::keyPressEvent(QKeyEvent* e) {
    // Escape goes through Cancelar's click, so it restores the CNPJ and clears the result just as
    // the button does. While Cancelar is disabled, Escape does nothing instead of QDialog's usual
    // reject.
    if (e->key() == Qt::Key_Escape) {
        if (cancelar_->isEnabled()) cancelar_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace velt::ui
