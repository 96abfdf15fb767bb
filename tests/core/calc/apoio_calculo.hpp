#pragma once
// Test support of the calculation and form tests: a started program on a
// throw-away folder, a declaration row inserted with plain statements, its
// profile loaded, and helpers to set and read cells.
#include "apoio_testes.hpp"
#include "construtor_declaracao.hpp"
#include "calc/contexto.hpp"
#include "calc/recalculo.hpp"
#include "forms/carga_ficha.hpp"
#include "shell/inicializacao.hpp"
#include "store/programa.hpp"
#include "store/credenciais.hpp"
#include "store/perfil.hpp"

#include <map>
#include <memory>
#include <string>

namespace velt::teste {

class AmbienteCalculo {
public:
    AmbienteCalculo() {
        p = std::make_unique<Programa>();
        p->CaminhoPrograma = pasta.caminho();
        p->credenciais = MontaCredenciais();
        CarregaPrograma(*p, ui);
        ctx = std::make_unique<ContextoCalculo>(*p, p->DeclaracaoAberta);
    }

    // Inserts a declaration (defaults overridden by `campos`) and opens its profile.
    int64_t declara(const CamposDeclaracao& campos = {}) {
        const int64_t id = InsereDeclaracao(*p->banco, campos);
        CarregaPerfil(p->DeclaracaoAberta, *p->banco, id);
        return id;
    }

    // The form opened as on screen.
    ModeloFicha abre(const std::string& ficha) {
        return AbreFicha(*ctx, 1, PeriodicidadeDaFicha(*ctx->programa.dicionario, ficha), ficha, false);
    }

    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;
    std::unique_ptr<ContextoCalculo> ctx;
};

// Cell of line `item` in value column `coluna` (2 = first month of the period).
inline std::string& celula(ModeloFicha& m, int item, int coluna) { return m.celula(m.linhaDoItem(item), coluna); }

}  // namespace velt::teste
