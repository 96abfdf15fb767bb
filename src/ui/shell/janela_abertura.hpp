#pragma once
// The borderless splash window: its one-second timer starts the start-up.
#include <QWidget>

#include <functional>

class QLabel;

namespace velt::ui {

class JanelaAbertura : public QWidget {
    Q_OBJECT
public:
    // `inicia` runs when the timer fires.
    explicit JanelaAbertura(std::function<void()> inicia);
    // Shrinks the picture towards its own centre.
    void AnimaAbertura();

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent*) override {}

private:
    QLabel* figura_;
    std::function<void()> inicia_;
};

// Horizontally centred, 500 twips below the vertical centre.
void CentralizaForm(QWidget* janela);

}  // namespace velt::ui
