// Window test of the pieces the dialogs share: the order in which rows were
// selected, where a row of buttons puts its buttons, and the folder list.
#include "comum/controles.hpp"
#include "comum/volumes.hpp"

#include <QBoxLayout>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace velt::ui;

class TesteControlesComuns : public QObject {
    Q_OBJECT
private slots:
    // Rows join the order as they are selected and leave it as they are
    // deselected; rows selected together join in row order.
    void ordemDaSelecao() {
        QTableWidget grade(5, 1);
        PreparaGradeLinhas(&grade, QAbstractItemView::MultiSelection);
        std::vector<int> ordem;
        auto seleciona = [&](int linha) {
            grade.selectRow(linha);
            AcompanhaOrdemSelecao(ordem, grade.selectionModel());
        };
        seleciona(3);
        seleciona(1);
        seleciona(4);
        QCOMPARE(ordem, (std::vector<int>{3, 1, 4}));
        seleciona(1);  // a second click deselects
        QCOMPARE(ordem, (std::vector<int>{3, 4}));
        grade.selectAll();
        AcompanhaOrdemSelecao(ordem, grade.selectionModel());
        QCOMPARE(ordem, (std::vector<int>{3, 4, 0, 1, 2}));
        grade.clearSelection();
        AcompanhaOrdemSelecao(ordem, grade.selectionModel());
        QVERIFY(ordem.empty());
    }

    // The buttons stand in the order made, after the leading stretch of a row
    // pushed right, between the stretches of a centred row, above the
    // stretch of a column; each with its name, accessible name and width.
    void linhaDeBotoes() {
        struct Caso {
            LinhaBotoes::Disposicao disposicao;
            bool esticaAntes, esticaDepois;
        };
        for (const Caso c : {Caso{LinhaBotoes::Disposicao::Direita, true, false},
                             Caso{LinhaBotoes::Disposicao::Centro, true, true},
                             Caso{LinhaBotoes::Disposicao::Coluna, false, true}}) {
            QWidget dono;
            auto* v = new QVBoxLayout(&dono);
            LinhaBotoes botao(v, &dono, c.disposicao, 95);
            QPushButton* ok = botao("&Ok", "cmdOk");
            QPushButton* nao = botao("&Não", "cmdNao");
            QCOMPARE(v->count(), 1);
            auto* linha = static_cast<QBoxLayout*>(v->itemAt(0)->layout());
            QCOMPARE(linha->direction() == QBoxLayout::TopToBottom, c.disposicao == LinhaBotoes::Disposicao::Coluna);
            const int inicio = c.esticaAntes ? 1 : 0;
            QCOMPARE(linha->count(), inicio + 2 + (c.esticaDepois ? 1 : 0));
            if (c.esticaAntes) QVERIFY(linha->itemAt(0)->spacerItem());
            if (c.esticaDepois) QVERIFY(linha->itemAt(linha->count() - 1)->spacerItem());
            QCOMPARE(linha->itemAt(inicio)->widget(), ok);
            QCOMPARE(linha->itemAt(inicio + 1)->widget(), nao);
            QCOMPARE(nao->objectName(), QString("cmdNao"));
            QCOMPARE(nao->text(), QString::fromUtf8("&Não"));
            QCOMPARE(nao->accessibleName(), QString::fromUtf8("Não"));
            QCOMPARE(nao->minimumWidth(), 95);
        }
    }

    // ".." everywhere but at a root, then the folders by name; files are left out.
    void subpastas() {
        QTemporaryDir tmp;
        QDir d(tmp.path());
        for (const char* p : {"b", "a", "c"}) QVERIFY(d.mkdir(p));
        QFile(d.filePath("arquivo.txt")).open(QIODevice::WriteOnly);
        QListWidget lista;
        lista.addItem("antigo");
        ListaSubpastas(&lista, d);
        QStringList vistos;
        for (int i = 0; i < lista.count(); ++i) vistos << lista.item(i)->text();
        QCOMPARE(vistos, (QStringList{"..", "a", "b", "c"}));
        ListaSubpastas(&lista, QDir::root());
        QVERIFY(lista.count() == 0 || lista.item(0)->text() != "..");
    }
};

QTEST_MAIN(TesteControlesComuns)
#include "test_controles_comuns.moc"
