#pragma once
// frmErroImportacao: the problems of an import run, from ERRO_PENDENCIA. Closing
// the window (by any means) empties the table.

#include <QDialog>

// After the toolkit's headers: moc cannot parse <compare> when it comes first.
#include "store/perfil.hpp"

namespace velt {
struct Programa;
}  // namespace velt

namespace velt::ui {

class JanelaErroImportacao : public QDialog {
    Q_OBJECT
public:
    JanelaErroImportacao(QWidget* pai, Programa& programa, const PerfilDeclaracao& perfil);
    void done(int r) override;

private:
    Programa& programa_;
    PerfilDeclaracao perfil_;  // the declaration read
};

// The kind shown for an In_Mensagem value: "ERRO" for 2 and 3, "AVISO" otherwise.
QString DefinicaoItem(const QString& inMensagem);

}  // namespace velt::ui
