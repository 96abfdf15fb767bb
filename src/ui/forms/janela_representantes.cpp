/*
 * Lays out form 03 as two group boxes stacked in a vertical layout. Each box is built by the same
 * lambda from a table of column names. Every field comes from campo(column) and is placed with
 * poeNaGrade. AtualizaFicha is called once, after all fields exist.
 */
#include "forms/janela_representantes.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velt::ui {

JanelaRepresentantes::JanelaRepresentantes(Programa& p, const std::string& titulo, QWidget* pai)
    : JanelaCadastro(p, titulo, pai) {
    auto* raiz = new QVBoxLayout(this);

    // The columns of one person: name, CPF, CRC (responsible only), telephone, fax, e-mail.
    struct Pessoa {
        // crc and ufCrc are null for the representative, and the lambda then skips the CRC row
        // items.
        const char *nome, *cpf, *crc, *ufCrc, *ddd, *telefone, *ramal, *dddFax, *fax, *email;
    };
    auto quadro = [this, raiz](const char* titulo, const char* nomeQuadro, const Pessoa& c) {
        auto* f = new QGroupBox(titulo, this);
        f->setObjectName(nomeQuadro);
        auto* g = new QGridLayout(f);
        // a caption and its field on row `l` from column `k`; width 0: the field takes `colunas` columns
        auto poe = [&](const char* legenda, const char* coluna, int l, int k, int largura, int colunas = 1) {
            auto* e = campo(coluna);
            if (largura > 0) e->setFixedWidth(largura);
            poeNaGrade(g, legenda, e, l, k, colunas, largura > 0 ? Qt::AlignLeft : Qt::Alignment());
        };
        poe("Nome", c.nome, 0, 0, 0, 7);
        poe("CPF", c.cpf, 1, 0, 120, 2);
        if (c.crc) {
            poe("Registro no CRC", c.crc, 1, 3, 140);
            poe("UF", c.ufCrc, 1, 5, 40);
        }
        poe("DDD", c.ddd, 2, 0, 50);
        poe("Telefone", c.telefone, 2, 2, 100);
        poe("Ramal", c.ramal, 2, 4, 60);
        poe("DDD", c.dddFax, 3, 0, 50);
        poe("Fax", c.fax, 3, 2, 100);
        poe("Correio Eletrônico", c.email, 4, 0, 0, 7);
        // The empty column 7 takes the spare width, so the fixed-width fields stay at their size
        // on the left.
        g->setColumnStretch(7, 1);
        raiz->addWidget(f);
    };
    quadro("Dados do Representante da Pessoa Jurídica", "fraRepresentante",
           {"No_Representante", "Nu_CPF_Representante", nullptr, nullptr, "Nu_DDD_Telefone_Representante",
            "Nu_Telefone_Representante", "Nu_Ramal_Representante", "Nu_DDD_Fax_Representante", "Nu_Fax_Representante",
            "No_Email_Representante"});
    quadro("Dados do Responsável pelo Preenchimento", "fraResponsavel",
           {"No_Responsavel", "Nu_CPF_Responsavel", "Nu_CRC_Responsavel", "Co_UF_CRC_Responsavel",
            "Nu_DDD_Telefone_Responsavel", "Nu_Telefone_Responsavel", "Nu_Ramal_Responsavel", "Nu_DDD_Fax_Responsavel",
            "Nu_Fax_Responsavel", "No_Email_Responsavel"});
    // The stretch keeps both boxes at the top when the window is taller than they are.
    raiz->addStretch(1);
    AtualizaFicha();
}

}  // namespace velt::ui
