#pragma once
// frmDadContr, form 01: the open declaration's profile, read-only, and the
// notice on how to change it.
#include <QWidget>

#include <string>

namespace velt {
struct Programa;
}

namespace velt::ui {

class JanelaDadosIniciais : public QWidget {
    Q_OBJECT
public:
    JanelaDadosIniciais(Programa& p, const std::string& titulo, QWidget* pai = nullptr);

public slots:
    void AtualizaFicha();

private:
    Programa& p_;
};

// The notice as rich text: "Nova" and "Declaração" in bold, the blanks kept.
QString AvisoFicha01Formatado();

}  // namespace velt::ui
