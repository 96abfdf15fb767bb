#pragma once
// frmTransvia: shown when the transmission program is missing or too old; says
// where to get it and where the receipts of delivered declarations are kept.
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace velt {
struct Programa;
}

namespace velt::ui {

inline constexpr int kTopicoTransmissao = 6007;

class JanelaTransvia : public QDialog {
public:
    JanelaTransvia(const Programa& p, QWidget* pai = nullptr);

    // Help on a topic number; "&Ajuda" opens the window's topic.
    std::function<void(int)> abreAjuda = [](int) {};

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void aperta(QPushButton* b);
    QPushButton *ok_, *ajuda_;
};

}  // namespace velt::ui
