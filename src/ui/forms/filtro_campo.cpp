/*
 * Connects the core's field filters to Qt line edits. A FiltroCampo on the field lets each key
 * press through, swallows it, or inserts the filtered character instead; a ValidadorCampo rewrites
 * whole texts with FiltraTextoCampo. Masked fields get a Qt input mask instead of the validator.
 */
#include "forms/filtro_campo.hpp"

#include "forms/cadastro_campos.hpp"

#include <QKeyEvent>
#include <QLineEdit>

namespace velt::ui {

namespace {

// The control code of Ctrl with a letter (Ctrl+A is 1).
char32_t codigoControle(const QKeyEvent* k) {
    if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) return static_cast<char32_t>(k->key() - Qt::Key_A + 1);
    return 0;
}

bool comControle(const QKeyEvent* k) {
    return (k->modifiers() & Qt::ControlModifier) && !(k->modifiers() & Qt::AltModifier);
}

}  // namespace

QValidator::State ValidadorCampo::validate(QString& texto, int& posicao) const {
    const std::string filtrado = FiltraTextoCampo(campo_, texto.toStdString());
    const QString novo = QString::fromStdString(filtrado);
    if (novo != texto) {
        // The caret moves back by the number of characters removed; e.g. caret 5 in a 6-character
        // text filtered to 4 goes to 3, kept within 0..4.
        posicao = std::min<int>(posicao - static_cast<int>(texto.size() - novo.size()), novo.size());
        posicao = std::max(posicao, 0);
        texto = novo;
    }
    // Always Acceptable: bad characters are removed rather than refused.
    return Acceptable;
}

bool FiltroCampo::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::ShortcutOverride) {
        // the menu's shortcuts win over the field's own (Ctrl+A, Ctrl+E...)
        auto* k = static_cast<QKeyEvent*>(evento);
        // Stopping the override before the line edit sees it keeps the edit from claiming the key,
        // so the menu's shortcut fires.
        if (comControle(k) && AtalhoComControle(codigoControle(k))) return true;
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    // F2 to F12 without Alt and Shift+Insert (pasting) are swallowed.
    if ((k->key() >= Qt::Key_F2 && k->key() <= Qt::Key_F12 && !(k->modifiers() & Qt::AltModifier)) ||
        (k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ShiftModifier)))
        return true;
    if (comControle(k)) return false;  // shortcuts and the field's editing keys
    const QString texto = k->text();
    if (texto.isEmpty()) return false;
    const char32_t c = texto.toUcs4().value(0);
    if (c < 32 || c == 127) return false;  // editing keys (backspace, delete, enter)
    const char32_t f = FiltraTeclaCampo(campo_, c, false);
    if (f == 0) return true;  // dropped
    if (f != c) {
        // A changed character is inserted in place of the typed one; on an object that is no line
        // edit the key is just swallowed.
        if (auto* e = qobject_cast<QLineEdit*>(objeto)) e->insert(QString::fromUcs4(&f, 1));
        return true;
    }
    return false;
}

void AplicaFiltroCampo(QLineEdit* campo, const CampoCadastro& definicao) {
    campo->installEventFilter(new FiltroCampo(definicao, campo));
    if (*definicao.mascara) campo->setInputMask(MascaraQt(definicao.mascara));
    else {
        campo->setValidator(new ValidadorCampo(definicao, campo));
        campo->setMaxLength(definicao.tamanho);
    }
}

QString MascaraQt(const char* mascara) {
    QString m;
    for (const char* c = mascara; *c; ++c) {
        // A backslash keeps the next character escaped, and a trailing backslash is copied as is;
        // each '9' becomes Qt's optional digit '0', e.g. "99\.9" becomes "00\.0".
        if (*c == '\\' && c[1]) {
            m += '\\';
            m += QChar(*++c);
        } else {
            m += *c == '9' ? QChar('0') : QChar(*c);
        }
    }
    return m;
}

}  // namespace velt::ui
