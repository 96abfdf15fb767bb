#include "comum/dialogo_programa.hpp"

#include "comum/controles.hpp"

namespace velt::ui {

DialogoPrograma::DialogoPrograma(Programa& p, Interacao& ui, const char* nome, QWidget* pai)
    : QDialog(pai, kMolduraDialogo), p_(p), ui_(ui) {
    setObjectName(nome);
}

}  // namespace velt::ui
