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
        const char *nome, *cpf, *crc, *ufCrc, *ddd, *telefone, *ramal, *dddFax, *fax, *email;
    };
    auto quadro = [this, raiz](const char* titulo, const char* nomeQuadro, const Pessoa& c) {
        auto* f = new QGroupBox(titulo, this);
        f->setObjectName(nomeQuadro);
        auto* g = new QGridLayout(f);
        auto* nome = campo(c.nome);
        g->addWidget(rotulo("Nome", nome), 0, 0);
        g->addWidget(nome, 0, 1, 1, 7);
        auto* cpf = campo(c.cpf);
        cpf->setFixedWidth(120);
        g->addWidget(rotulo("CPF", cpf), 1, 0);
        g->addWidget(cpf, 1, 1, 1, 2, Qt::AlignLeft);
        if (c.crc) {
            auto* crc = campo(c.crc);
            crc->setFixedWidth(140);
            auto* uf = campo(c.ufCrc);
            uf->setFixedWidth(40);
            g->addWidget(rotulo("Registro no CRC", crc), 1, 3);
            g->addWidget(crc, 1, 4);
            g->addWidget(rotulo("UF", uf), 1, 5);
            g->addWidget(uf, 1, 6, Qt::AlignLeft);
        }
        auto* ddd = campo(c.ddd);
        ddd->setFixedWidth(50);
        auto* tel = campo(c.telefone);
        tel->setFixedWidth(100);
        auto* ramal = campo(c.ramal);
        ramal->setFixedWidth(60);
        g->addWidget(rotulo("DDD", ddd), 2, 0);
        g->addWidget(ddd, 2, 1);
        g->addWidget(rotulo("Telefone", tel), 2, 2);
        g->addWidget(tel, 2, 3);
        g->addWidget(rotulo("Ramal", ramal), 2, 4);
        g->addWidget(ramal, 2, 5);
        auto* dddFax = campo(c.dddFax);
        dddFax->setFixedWidth(50);
        auto* fax = campo(c.fax);
        fax->setFixedWidth(100);
        g->addWidget(rotulo("DDD", dddFax), 3, 0);
        g->addWidget(dddFax, 3, 1);
        g->addWidget(rotulo("Fax", fax), 3, 2);
        g->addWidget(fax, 3, 3);
        auto* email = campo(c.email);
        g->addWidget(rotulo("Correio Eletrônico", email), 4, 0);
        g->addWidget(email, 4, 1, 1, 7);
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
    raiz->addStretch(1);
    AtualizaFicha();
}

}  // namespace velt::ui
