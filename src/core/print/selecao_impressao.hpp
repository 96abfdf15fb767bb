#pragma once
// The choices of the declaration print dialog (frmImprimir_Decla): the folders
// offered for a declaration (table TabImpress), the folders chosen in folder
// order, and the state of its buttons for a selection.
#include <cstdint>
#include <string>
#include <vector>

namespace velt {

struct Programa;
class Banco;

struct PastaImpressao {
    std::string nuPasta;  // "0", "1", "2"
    std::string pasta;    // No_Pasta
};

// Loads the declaration as the open profile, creates its TabImpress rows the
// first time (one per folder of its form list, in one transaction) and returns
// them in Nu_Pasta order.
std::vector<PastaImpressao> MontaGridPastas(Programa& p, std::int32_t declaracao);
// Marks the chosen folders (by name) and returns the marked ones in Nu_Pasta order.
std::vector<std::string> Verifica_Selecao(Banco& b, std::int32_t declaracao, const std::vector<std::string>& escolhidas);
// Every mark of the declaration back to 0 (after a print with chosen folders).
void DesmarcaPastas(Banco& b, std::int32_t declaracao);
// "&Cancelar": every row of TabImpress goes.
void LimpaTabImpress(Banco& b);

struct EstadoSelecaoImpressao {
    bool okHabilitado = false;
    bool okPadrao = false;  // otherwise "&Cancelar" is the default
    bool completaHabilitada = false;
    bool completaMarcada = true;
    bool pastasHabilitadas = false;
};
// After the declaration selection changes (n selected): "Declaração completa" checked again.
EstadoSelecaoImpressao EstadoPorDeclaracoes(int selecionadas);
// After the folder selection changes or "Declaração completa" is toggled.
EstadoSelecaoImpressao EstadoPorPastas(int declaracoes, int pastas, bool completa);

}  // namespace velt
