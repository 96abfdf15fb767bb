/*
 * Provides line edits that pass each typed character through FiltraTecla according to their class
 * and decimals flag. Enter moves to the next field, and Escape is left to the form. Callers can
 * hang checks on entering and leaving a field through aoEntrar and aoSair; when aoSair returns
 * false, focus is put back. CampoValor is a right-aligned class "1" field with decimals and up to
 * 22 characters. It converts between its displayed text and a dot-decimal text.
 */
#include "forms/campos_edicao.hpp"

#include "forms/fichas_lista.hpp"
#include "forms/regra_campo.hpp"
#include "base/formato_br.hpp"
#include "base/tecla.hpp"
#include "base/texto.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace velt::ui {

bool TeclaDeAtalho(int codigo) {
    // The control codes listed here get QLineEdit's own handling when typed with Ctrl; ctrl-typed
    // codes not listed are dropped.
    for (int c : {1, 2, 5, 6, 7, 10, 12, 13, 14, 16, 19, 20})
        if (c == codigo) return true;
    return false;
}

CampoFiltrado::CampoFiltrado(const QString& nome, const QString& legenda, std::string classe, bool decimais,
                             int tamanho, QWidget* pai)
    : QLineEdit(pai), classe_(std::move(classe)), decimais_(decimais) {
    setObjectName(nome);
    setAccessibleName(legenda);
    if (tamanho > 0) setMaxLength(tamanho);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CampoFiltrado::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter moves focus to the next field instead of being handled by the line edit.
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {  // the form's: it cancels the row being edited
        e->ignore();
        return;
    }
    // F2 to F12 and Shift+Insert are swallowed here.
    if ((e->key() >= Qt::Key_F2 && e->key() <= Qt::Key_F12) ||
        (e->key() == Qt::Key_Insert && e->modifiers() & Qt::ShiftModifier))
        return;
    // pasting would pass around the key filter: numbers take only typed keys
    if (e->matches(QKeySequence::Paste) && classe_ == "1") return;
    const QString t = e->text();
    // Keys without exactly one character of text, and Backspace, keep QLineEdit's own editing.
    if (t.size() != 1 || e->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const char32_t c = t.at(0).unicode();
    if (c < 32 || c == 127) {
        if (e->modifiers() & Qt::ControlModifier && TeclaDeAtalho(static_cast<int>(c))) QLineEdit::keyPressEvent(e);
        return;
    }
    char32_t f = FiltraTecla(c, classe_, decimais_, false, e->modifiers().testFlag(Qt::KeypadModifier));
    // A zero result from FiltraTecla refuses the key; a nonzero result may differ from the typed
    // character and is what gets inserted.
    if (!f) return;
    if (maiusculas) f = Maiuscula(f);
    insert(QString::fromUcs4(&f, 1));
}

void CampoFiltrado::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (!aoSair || !isEnabled() || isReadOnly()) return;
    QWidget* novo = QApplication::focusWidget();
    // No check runs when focus goes to `ignorar`, or when the focus change comes from switching
    // windows or opening a popup.
    if (novo && novo == ignorar) return;
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    // Focus is given back through a zero-delay timer, after the current focus change has finished.
    if (!aoSair()) QTimer::singleShot(0, this, [this] { setFocus(); });
}

void CampoFiltrado::focusInEvent(QFocusEvent* e) {
    // Read-only fields skip the entry hook.
    if (aoEntrar && !isReadOnly()) aoEntrar();
    QLineEdit::focusInEvent(e);
}

CampoValor::CampoValor(const QString& nome, const QString& legenda, QWidget* pai)
    : CampoFiltrado(nome, legenda, "1", true, 22, pai) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

std::string CampoValor::textoPonto() const {
    const auto q = LeQuantiaCampo(text().toStdString(), 0, kDecimaisQuantia);
    // Text that cannot be read as an amount is returned unchanged.
    return q.valor ? q.valor->paraTextoPonto() : text().toStdString();
}

// Returns the refusal code that LeQuantiaCampo gives for the current text.
const char* CampoValor::recusa() const { return LeQuantiaCampo(text().toStdString(), 0, kDecimaisQuantia).codigo; }

void CampoValor::defineTextoPonto(const std::string& valor) {
    // Empty text counts as "0", and text that cannot be parsed shows a default Moeda.
    const auto m = Moeda::deTextoPonto(valor.empty() ? "0" : valor);
    setText(QString::fromStdString(FormataTotal(m.value_or(Moeda()))));
}

}  // namespace velt::ui
