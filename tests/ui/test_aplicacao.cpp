// The application's own settings: window titles are left as the program sets
// them, and Qt's standard texts are in Brazilian Portuguese.
#include "shell/aplicacao.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

class TesteAplicacao : public QObject {
    Q_OBJECT
private slots:
    void tituloSemNomeAcrescentado() {
        velt::ui::ConfiguraAplicacao(*qApp);
        // A display name of its own would make the platform append it to every
        // title (" VELT 2008 - [Ficha 01] —  VELT 2008"): none is set.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    }

    void textosDoQtEmPortugues() {
        QVERIFY(velt::ui::CarregaTraducoesQt(*qApp));
        QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QString("Cancelar"));
        QCOMPARE(botoes.button(QDialogButtonBox::Yes)->text(), QString("&Sim"));
        QLineEdit campo;
        std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
        QStringList textos;
        for (auto* a : menu->actions()) textos << a->text();
        QVERIFY2(textos.join('|').contains("Copiar"), qPrintable(textos.join('|')));
    }
};

QTEST_MAIN(TesteAplicacao)
#include "test_aplicacao.moc"
