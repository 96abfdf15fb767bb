/*
 * Builds the list of drive roots and the folder listing used by windows that choose a folder, both
 * from Qt's storage and directory queries; the two functions share no state.
 */
#include "comum/volumes.hpp"

#include <QDir>
#include <QListWidget>
#include <QStorageInfo>

namespace velt::ui {

QStringList UnidadesOferecidas(const QString& pastaPrograma) {
    QStringList raizes{QStorageInfo(pastaPrograma).rootPath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString raiz = v.rootPath();
        // A root that is already listed, such as the program's own volume when it is itself
        // mounted under /media, is skipped, so each root appears once.
        if ((raiz.startsWith("/media") || raiz.startsWith("/run/media")) && !raizes.contains(raiz)) raizes << raiz;
    }
    return raizes;
}

void ListaSubpastas(QListWidget* lista, const QDir& pasta) {
    lista->clear();
    if (!pasta.isRoot()) lista->addItem("..");
    for (const QString& s : pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) lista->addItem(s);
}

}  // namespace velt::ui
