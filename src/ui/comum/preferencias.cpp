/*
 * Reads and writes user preferences as keys in an INI file inside the program folder, opening a
 * fresh QSettings on each call so that no settings object is kept between calls.
 */
#include "comum/preferencias.hpp"

#include "store/programa.hpp"

#include <QSettings>
#include <QString>

namespace velt::ui {

namespace {

QString arquivo(const Programa& p) {
    return QString::fromStdString((p.CaminhoPrograma / "VELT2008.ini").string());
}

}  // namespace

QVariant Preferencia(const Programa& p, const char* chave, const QVariant& padrao) {
    // A key that is absent from the file gives back `padrao`, which is an invalid QVariant when
    // the caller passes none.
    return QSettings(arquivo(p), QSettings::IniFormat).value(chave, padrao);
}

void GuardaPreferencia(const Programa& p, const char* chave, const QVariant& valor) {
    QSettings s(arquivo(p), QSettings::IniFormat);
    // The QSettings destructor writes the change to the file when `s` leaves scope.
    s.setValue(chave, valor);
}

}  // namespace velt::ui
