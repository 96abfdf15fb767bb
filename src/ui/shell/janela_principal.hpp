#pragma once
// MDIVELT: the maximised main window with its child-window area.
#include <QMainWindow>

class QMdiArea;

namespace velt {
struct Programa;
}

namespace velt::ui {

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit JanelaPrincipal(Programa& programa);
    QMdiArea* areaFichas() const { return area_; }

private:
    Programa& programa_;
    QMdiArea* area_;
};

}  // namespace velt::ui
