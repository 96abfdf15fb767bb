#pragma once
// The windows' side of the interaction interface: real message boxes, the busy
// pointer and event processing.
#include "base/interacao.hpp"

class QWidget;

namespace velt::ui {

class InteracaoQt : public Interacao {
public:
    explicit InteracaoQt(QWidget* pai = nullptr) : pai_(pai) {}
    void defineJanelaPai(QWidget* pai) { pai_ = pai; }

    int exibe(const Mensagem& m) override;
    void progresso(const std::string& etapa, int atual, int total) override;
    bool cancelado() override { return cancelado_; }
    void processaEventos() override;
    void ocupado(bool sim) override;

    void pedeCancelamento() { cancelado_ = true; }
    void limpaCancelamento() { cancelado_ = false; }

private:
    QWidget* pai_;
    bool cancelado_ = false;
    int nivelOcupado_ = 0;
};

}  // namespace velt::ui
