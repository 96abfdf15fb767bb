#pragma once
// The key filter of a registration field as a Qt event filter and validator:
// typed keys go through FiltraTeclaCampo, pasted text through FiltraTextoCampo,
// and the menu's Ctrl shortcuts are left to the menu.
#include <QObject>
#include <QValidator>

class QLineEdit;

namespace velt {
struct CampoCadastro;
}

namespace velt::ui {

class ValidadorCampo : public QValidator {
public:
    ValidadorCampo(const CampoCadastro& campo, QObject* pai) : QValidator(pai), campo_(campo) {}
    State validate(QString& texto, int& posicao) const override;

private:
    const CampoCadastro& campo_;
};

class FiltroCampo : public QObject {
public:
    FiltroCampo(const CampoCadastro& campo, QObject* pai) : QObject(pai), campo_(campo) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    const CampoCadastro& campo_;
};

// Installs the filter on a field, and the validator on an unmasked one.
void AplicaFiltroCampo(QLineEdit* campo, const CampoCadastro& definicao);

// The Qt input mask of a field's mask ("9" an optional digit, "\" before a literal).
QString MascaraQt(const char* mascara);

}  // namespace velt::ui
