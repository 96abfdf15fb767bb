#pragma once
// frmDadRepre, form 03: the representative of the company and the person
// responsible for filling in, bound to the declaration's row of
// REPRESENTANTE_RESPONSAVEL.
#include "forms/janela_cadastro.hpp"

namespace velt::ui {

class JanelaRepresentantes : public JanelaCadastro {
    Q_OBJECT
public:
    JanelaRepresentantes(Programa& p, const std::string& titulo, QWidget* pai = nullptr);
};

}  // namespace velt::ui
