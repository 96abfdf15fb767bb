// The list of written declarations behind "Transmitir": "Ok" with no row
// chosen says so instead of doing nothing; it and the write list name their controls.
#include "construtor_declaracao.hpp"
#include "apoio_testes.hpp"
#include "apoio_janelas.hpp"
#include "decfile/dialogo_declaracoes_gravadas.hpp"
#include "decfile/dialogo_gerar_decla.hpp"
#include "decfile/gravar_kvb.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"

#include <QTableWidget>
#include <QTest>

using namespace velt;

// Qt test object whose one slot writes a declaration to disk, then drives the list of written
// declarations and the write dialog directly, without the main window.
class TesteListaGravadas : public QObject {
    Q_OBJECT
private slots:
    // Needs one written declaration so the grid has a row. ok() with no current row must show the
    // message and skip the action; with row 0 selected, the action runs exactly once.
    void okSemLinhaEscolhidaAvisa() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        Banco& b = *p->banco;
        // Declaration key 1 and its representative are inserted straight into the database;
        // CarregaPerfil then reads key 1 back into the profile used to build the list of forms to
        // write.
        teste::InsereDeclaracao(b, {{"In_Declaracao", "1"},
                                    {"In_FormaTributacao", "6"},
                                    {"No_Nome_Empresarial", "EMPRESA DA LISTA LTDA"},
                                    {"In_Importacao", "0"}});
        b.executa("INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao, No_Representante, Nu_CPF_Representante) "
                  "VALUES (1, 'JOSE DA SILVA', '12345678909')");
        PerfilDeclaracao perfil;
        QVERIFY(CarregaPerfil(perfil, b, 1));
        // Every question asked during the write is answered Ok so that it reaches
        // FimGravacao::Gravada.
        roteiro.respostaPadrao(Resposta::Ok);
        const auto r = GravarDeclaracaoKVB(*p, roteiro, 1, ListaFichasGravacao(perfil, *p->dicionario),
                                           UnidadePrograma(p->CaminhoPrograma));
        QCOMPARE(int(r.fim), int(FimGravacao::Gravada));

        int acoes = 0;
        // The action only counts its calls and returns true, so acoes shows how often ok() reached
        // it.
        ui::DialogoDeclaracoesGravadas d(*p, roteiro, ModoListaGravadas::Transmissao,
                                         [&](const DeclaracaoGravada&, bool) { return ++acoes, true; });
        d.show();
        auto* grade = d.findChild<QTableWidget*>("grdGravadas");
        QCOMPARE(grade->rowCount(), 1);
        // Both the selection and the current cell are cleared, so no row counts as chosen.
        grade->clearSelection();
        grade->setCurrentCell(-1, -1);
        // Emptied just before ok(), so textos() holds only what that call showed.
        roteiro.limpa();
        d.ok();
        QCOMPARE(acoes, 0);
        QCOMPARE(roteiro.textos(), std::vector<std::string>{"Selecione na lista a declaração."});
        grade->selectRow(0);
        d.ok();
        QCOMPARE(acoes, 1);

        // both lists name every control for a screen reader
        QCOMPARE(teste::SemNomeAcessivel(&d), QStringList());
        // Only the accessible names of this dialog are checked; 0 is passed as its third argument.
        ui::DialogoGerarDecla escolha(*p, roteiro, 0);
        escolha.show();
        QCOMPARE(teste::SemNomeAcessivel(&escolha), QStringList());
    }
};

QTEST_MAIN(TesteListaGravadas)
#include "test_lista_gravadas.moc"
