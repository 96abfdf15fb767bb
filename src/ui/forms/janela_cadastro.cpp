/*
 * Binds line edits and combo boxes to entries of the field table by column name, and stores each
 * value through the core as soon as it is left. A field is checked on focus loss, Enter or paste.
 * The returned value is written back, the change becomes a step on the declaration's undo stack,
 * and a refusal gives the focus back to the field. tratando_ blocks nested stores while the core
 * runs, fechada_ stops all storing once fecha has run, and closing stores any text that differs
 * before reloading the profile.
 */
#include "forms/janela_cadastro.hpp"
#include "comum/controles.hpp"

#include "forms/cadastro_campos.hpp"
#include "forms/cadastro_gravacao.hpp"
#include "forms/comandos_desfazer.hpp"
#include "forms/pilha_desfazer.hpp"
#include "forms/filtro_campo.hpp"
#include "store/programa.hpp"
#include "store/perfil.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace velt::ui {

JanelaCadastro::JanelaCadastro(Programa& p, std::string titulo, QWidget* pai)
    : QWidget(pai), p_(p), chave_(p.DeclaracaoAberta.In_Declaracao), titulo_(std::move(titulo)) {
    setWindowTitle(q(titulo_));
    setAccessibleName(q(titulo_));
}

QLineEdit* JanelaCadastro::campo(const char* coluna) {
    // The column must be in the field table: the returned entry is dereferenced without a check.
    const CampoCadastro* c = CampoPorColuna(coluna);
    auto* e = new QLineEdit(this);
    e->setObjectName(c->controle);
    e->setAccessibleName(c->legenda);
    e->setToolTip(c->legenda);
    AplicaFiltroCampo(e, *c);
    e->installEventFilter(this);
    // Registration here is what makes eventFilter and AtualizaFicha treat the edit as a bound
    // field.
    campos_[e] = c;
    return e;
}

QComboBox* JanelaCadastro::lista(const char* coluna) {
    const CampoCadastro* c = CampoPorColuna(coluna);
    auto* l = new QComboBox(this);
    l->setObjectName(c->controle);
    l->setAccessibleName(c->legenda);
    listas_[l] = c;
    // activated fires only on a user's choice, not on setCurrentIndex, so reloading or reverting a
    // list stores nothing.
    connect(l, &QComboBox::activated, this, [this, l] { gravaLista(l); });
    return l;
}

QLabel* JanelaCadastro::rotulo(const QString& texto, QWidget* controle) {
    auto* r = new QLabel(texto, this);
    r->setBuddy(controle);
    return r;
}

void JanelaCadastro::poeNaGrade(QGridLayout* g, const QString& legenda, QWidget* controle, int linha, int coluna,
                                int colunas, Qt::Alignment alinhamento) {
    g->addWidget(rotulo(legenda, controle), linha, coluna);
    g->addWidget(controle, linha, coluna + 1, 1, colunas, alinhamento);
}

void JanelaCadastro::mostraValor(QLineEdit* e, const std::string& valor) {
    // a stored value is shown as it is (an imported row may hold what the keys would not let in)
    const QValidator* v = e->validator();
    e->setValidator(nullptr);
    e->setText(q(valor));
    e->setValidator(v);
}

void JanelaCadastro::AtualizaFicha() {
    // at() throws if the row read from the core lacks the column of any bound field.
    const auto valores = LeCamposCadastro(*p_.banco, chave_);
    for (auto& [e, c] : campos_) mostraValor(e, valores.at(c->coluna));
    carregaExtras();
}

bool JanelaCadastro::saiCampo(QLineEdit* e) {
    // A store started while another is running, or after the window began closing, is treated as
    // accepted and does nothing.
    if (tratando_ || fechada_) return true;
    const CampoCadastro& c = *campos_.at(e);
    const std::string texto = e->text().toStdString();
    const std::string antes = LeCampoCadastro(*p_.banco, chave_, c);
    // The text is compared without its mask, so an unchanged field stores nothing and leaves no
    // undo step.
    if (ValorSemMascara(c, texto) == antes) return true;
    // Focus changes during the core's call do not start a nested store while this flag is set.
    tratando_ = true;
    const ResultadoCampo r = AplicaCampoCadastro(p_, p_.DeclaracaoAberta, chave_, c, texto, titulo_);
    tratando_ = false;
    mostraValor(e, r.valor);
    registraPasso(c, antes, r);
    if (!r.aceito) {
        // the field keeps the focus, the caret at the start
        QPointer<QLineEdit> alvo(e);
        // The refocus waits for the next pass of the event loop because the focus is still moving
        // when the field is left. QPointer drops the call if the field has been deleted.
        QTimer::singleShot(0, e, [alvo] {
            if (!alvo) return;
            alvo->setFocus();
            alvo->setCursorPosition(0);
        });
        aposSair(c, r);
        return false;
    }
    aposSair(c, r);
    return true;
}

bool JanelaCadastro::gravaLista(QComboBox* l) {
    if (tratando_ || fechada_) return true;
    const CampoCadastro& c = *listas_.at(l);
    const std::string antes = LeCampoCadastro(*p_.banco, chave_, c);
    tratando_ = true;
    const ResultadoCampo r = AplicaCampoCadastro(p_, p_.DeclaracaoAberta, chave_, c, l->currentData().toString().toStdString(), titulo_);
    tratando_ = false;
    registraPasso(c, antes, r);
    // A refused choice puts the list back on the item whose data matches the value returned by the
    // core.
    if (!r.aceito) l->setCurrentIndex(l->findData(q(r.valor)));
    aposSair(c, r);
    return r.aceito;
}

void JanelaCadastro::registraPasso(const CampoCadastro& c, const std::string& antes, const ResultadoCampo& r) {
    PilhaDesfazer* pilha = PilhaDesfazer::Da(this);
    // With no stack, or while the stack is replaying a step, nothing is recorded, so undo and redo
    // never record themselves.
    if (!pilha || pilha->aplicando()) return;
    // The municipality captured when the field was entered goes with the step. A change that
    // yields no step adds nothing.
    if (auto passo = RegistraPassoCadastro(c, antes, municipioAoEntrar_, r))
        pilha->registra(new ComandoCadastro(*pilha, c.ficha, std::move(*passo), QString::fromUtf8(c.legenda)));
}

bool JanelaCadastro::aplicaPasso(const PassoCadastro& passo, bool desfazendo) {
    if (fechada_) return false;
    tratando_ = true;
    const ResultadoCampo r = AplicaPassoCadastro(p_, p_.DeclaracaoAberta, chave_, passo, desfazendo, titulo_);
    tratando_ = false;
    // After a step is applied, every field is read again, so the window shows what the core
    // stored.
    AtualizaFicha();
    aposSair(*passo.campo, r);
    return r.aceito;
}

void JanelaCadastro::aposSair(const CampoCadastro& c, const ResultadoCampo& r) {
    // Only an accepted change of the company name calls the callback.
    if (r.aceito && std::string_view(c.coluna) == "No_Nome_Empresarial") aoMudarNome();
}

bool JanelaCadastro::eventFilter(QObject* objeto, QEvent* evento) {
    auto* e = qobject_cast<QLineEdit*>(objeto);
    // Events of objects that are not bound line edits go straight to the base filter.
    if (!e || !campos_.count(e)) return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::ShortcutOverride) {
        // Ctrl+Z and Ctrl+Y belong to the field while its text has edits of its
        // own, to the declaration's undo stack otherwise
        auto* k = static_cast<QKeyEvent*>(evento);
        // Ignoring the override lets the key go on to the window's shortcut, that is, the undo
        // stack. Ctrl+Y is tested on its own because the platform's Redo sequence may be another
        // key.
        if ((k->matches(QKeySequence::Undo) && !e->isUndoAvailable()) ||
            (k->matches(QKeySequence::Redo) && !e->isRedoAvailable()) ||
            (k->key() == Qt::Key_Y && k->modifiers() == Qt::ControlModifier && !e->isRedoAvailable())) {
            evento->ignore();
            return true;
        }
    } else if (evento->type() == QEvent::FocusIn) {
        // The municipality is recorded each time any bound field is entered, for registraPasso.
        municipioAoEntrar_ = LeCampoCadastro(*p_.banco, chave_, *CampoPorColuna("Co_Municipio"));
    } else if (evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // a message box or another window taking the focus is not leaving the field
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) saiCampo(e);
    } else if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter moves to the next control only when the value was accepted, and it is consumed
            // either way.
            if (saiCampo(e)) focusNextChild();
            return true;
        }
        if (k->matches(QKeySequence::Paste)) {
            // paste, then store at once
            QPointer<QLineEdit> alvo(e);
            // The store waits for the next event-loop pass so the pasted text is already in the
            // field. The event itself still goes on to the field.
            QTimer::singleShot(0, this, [this, alvo] {
                if (alvo) saiCampo(alvo);
            });
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void JanelaCadastro::fecha() {
    if (fechada_) return;
    // The flag is set first, so saiCampo and gravaLista do nothing from here on.
    fechada_ = true;
    // a value still being typed is stored when it passes; anything else (an
    // unknown state included) gives way to the stored value
    for (auto& [e, c] : campos_) {
        const std::string texto = e->text().toStdString();
        if (ValorSemMascara(*c, texto) == LeCampoCadastro(*p_.banco, chave_, *c)) continue;
        // This goes through GravaCampoCadastro, not AplicaCampoCadastro, and records no undo step.
        // The field shows whatever value comes back.
        const ResultadoCampo r = GravaCampoCadastro(*p_.banco, p_.DeclaracaoAberta, chave_, *c, texto);
        mostraValor(e, r.valor);
    }
    // The profile is reloaded only if the open declaration is still the one this window edits.
    if (p_.DeclaracaoAberta.In_Declaracao == chave_) CarregaPerfil(p_.DeclaracaoAberta, *p_.banco, chave_);
}

void JanelaCadastro::closeEvent(QCloseEvent* evento) {
    // fecha returns at once if it already ran, so a close after an explicit fecha stores nothing
    // twice.
    fecha();
    QWidget::closeEvent(evento);
}

}  // namespace velt::ui
