/*
 * Builds the splash window, centres it and, one second after construction, calls the start-up
 * function given by the caller. Sizes are written in twips and divided by 15 into pixels, so 8040
 * × 5370 twips become 536 × 358 pixels. AnimaAbertura shrinks the picture a pixel at a time while
 * letting the event loop repaint.
 */
#include "shell/janela_abertura.hpp"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace velt::ui {

namespace {
// 15 twips per pixel is the ratio at 96 dots per inch, 1440 twips per inch divided by 96.
constexpr int kTwipsPorPixel = 15;

QPixmap figuraAbertura(QSize tamanho) {
    QPixmap p(tamanho);
    p.fill(QColor(0, 70, 130));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(250, 200, 40));
    g.drawEllipse(p.rect().adjusted(20, 20, -20, -20));
    g.setPen(QColor(0, 70, 130));
    QFont f("Liberation Sans", 22, QFont::Bold);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, "VELT\n2008");
    return p;
}
}  // namespace

void CentralizaForm(QWidget* janela) {
    // Falls back to the primary screen; with no screen at all the window is left where it is.
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->geometry();
    const int esquerda = area.x() + (area.width() - janela->width()) / 2;
    // The full screen geometry is used, not the available area; 500 / 15 is 33 in integer
    // arithmetic, so the window sits 33 pixels below the true centre.
    const int topo = area.y() + (area.height() - janela->height()) / 2 + 500 / kTwipsPorPixel;
    janela->move(esquerda, topo);
}

JanelaAbertura::JanelaAbertura(std::function<void()> inicia) : inicia_(std::move(inicia)) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(8040 / kTwipsPorPixel, 5370 / kTwipsPorPixel);
    setStyleSheet("background: white;");
    auto* layout = new QVBoxLayout(this);
    auto rotulo = [&](const QString& texto, int pontos, bool negrito) {
        auto* l = new QLabel(texto, this);
        QFont f("Liberation Sans", pontos);
        f.setBold(negrito);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
        return l;
    };
    rotulo("Ministério da Fazenda", 11, true);
    rotulo("KVB - Autoridade Tributária", 11, false);
    figura_ = new QLabel(this);
    figura_->setFixedSize(140, 140);
    figura_->setScaledContents(true);
    figura_->setPixmap(figuraAbertura(QSize(140, 140)));
    layout->addWidget(figura_, 0, Qt::AlignCenter);
    rotulo("Declaração Simplificada da Pessoa Jurídica - Simples", 13, true);
    rotulo("Programa de propriedade da KVB. Distribuição gratuita.", 8, false);
    CentralizaForm(this);
    // The timer is tied to this window, so if the window is destroyed first the start-up never
    // runs; an empty function is skipped.
    QTimer::singleShot(1000, this, [this] {
        if (inicia_) inicia_();
    });
}

void JanelaAbertura::AnimaAbertura() {
    // 10 / 15 is 0 in integer arithmetic, so the step is 1 pixel: a 140-pixel picture takes 139
    // passes to reach width 1.
    const int passo = 10 / kTwipsPorPixel + 1;
    figura_->setMinimumSize(0, 0);
    while (figura_->width() > 1) {
        // Processing events on each pass lets every smaller size paint before the next one.
        QApplication::processEvents();
        QRect r = figura_->geometry();
        figura_->setFixedSize(std::max(0, r.width() - passo), std::max(0, r.height() - passo));
        figura_->move(r.x() + passo / 2, r.y() + passo / 2);
    }
}

}  // namespace velt::ui
