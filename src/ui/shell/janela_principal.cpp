#include "shell/janela_principal.hpp"

#include "shell/programa.hpp"

#include <QMdiArea>
#include <QStatusBar>

namespace velt::ui {

JanelaPrincipal::JanelaPrincipal(Programa& programa) : programa_(programa) {
    setObjectName("MDIVELT");
    setWindowTitle(" VELT 2008");
    area_ = new QMdiArea(this);
    area_->setBackground(QColor(255, 255, 225));
    setCentralWidget(area_);
    statusBar();
}

}  // namespace velt::ui
