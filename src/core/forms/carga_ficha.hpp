#pragma once
// Opening, loading and saving a grid form ("04A", "04B", "07", "10") through
// its model, on screen or in background.
#include "calc/modelo_ficha.hpp"

#include <optional>
#include <string>

namespace velt {

class Dicionario;

class ContextoCalculo;

// The grid form's periodicity from the dictionary ("M" monthly, "A" annual),
// empty for the other forms.
std::string PeriodicidadeDaFicha(const Dicionario& dic, const std::string& ficha);

// Value columns of the declaration's period (one per month for "M", one for "A").
void MontaColunas(ContextoCalculo& ctx, ModeloFicha& m);
// Reads the form's stored rows into the cells, then its transport memory.
void CarregaValores(ContextoCalculo& ctx, ModeloFicha& m);
// Replaces the form's stored rows by the cells, in one transaction, and writes
// the transport memory. False (nothing saved) while a message is showing.
bool GravaFicha(ContextoCalculo& ctx, ModeloFicha& m);

// Opens a form for calculation: attributes, columns, lines, stored values,
// transports, then every column recomputed. In background the form is saved at
// the end unless the recomputation changed nothing loaded (the background flag
// is raised meanwhile).
ModeloFicha AbreFicha(ContextoCalculo& ctx, int tipoApresentacao, const std::string& periodicidade,
                      const std::string& ficha, bool emSegundoPlano);
// The form as a grid window opens it (presentation type 1); nullopt for a form
// without a grid.
std::optional<ModeloFicha> AbreFichaNaTela(ContextoCalculo& ctx, const std::string& ficha);
// The form loaded, recomputed and saved in background; nullopt for a form without a grid.
std::optional<ModeloFicha> CarregaFichaSemTela(ContextoCalculo& ctx, const std::string& ficha, int tipoApresentacao);
// Saves the model in background mode (the main window's save before commands).
bool GravaFichaCorrente(ContextoCalculo& ctx, ModeloFicha& m);

}  // namespace velt
