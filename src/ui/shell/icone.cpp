/*
 * Draws the program picture in code, a dark-blue rounded square holding a yellow disc with two
 * lines of bold text, and builds a multi-size icon from it when the icon theme has none.
 */
#include "shell/icone.hpp"

#include <QPainter>

namespace velt::ui {

QPixmap DesenhaIcone(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 70, 130));
    g.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 8.0, lado / 8.0);
    g.setBrush(QColor(250, 200, 40));
    const qreal m = lado / 10.0;
    g.drawEllipse(QRectF(m, m, lado - 2 * m, lado - 2 * m));
    g.setPen(QColor(0, 70, 130));
    QFont f("Liberation Sans");
    f.setBold(true);
    // The text height is a fifth of the side but never below 6 pixels: 6 at 16, 25 at 128.
    f.setPixelSize(std::max(6, lado / 5));
    g.setFont(f);
    g.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, "VELT\n2008");
    return p;
}

QIcon IconePrograma() {
    QIcon tema = QIcon::fromTheme("velt2008");
    if (!tema.isNull()) return tema;
    QIcon desenhado;
    for (int lado : {16, 32, 48, 64, 128}) desenhado.addPixmap(DesenhaIcone(lado));
    return desenhado;
}

}  // namespace velt::ui
