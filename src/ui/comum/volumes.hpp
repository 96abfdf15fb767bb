#pragma once
// The drives and folders the windows that choose a folder offer.
#include <QStringList>

class QDir;
class QListWidget;

namespace velt::ui {

// The roots of the drives: the program's volume first, then the removable
// ones (mounted under /media or /run/media).
QStringList UnidadesOferecidas(const QString& pastaPrograma);

// The folders of `pasta` in `lista`: ".." unless it is a root, then its
// sub-folders by name.
void ListaSubpastas(QListWidget* lista, const QDir& pasta);

}  // namespace velt::ui
