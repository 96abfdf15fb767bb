/*
 * Splits a message box buttons code into bit fields: the low three bits choose the button set,
 * bits 4–6 the icon, bits 8–9 the default button, and 4096 marks system modal. Values that match
 * no case fall back to Ok and no icon. Example: 292 = 256 + 32 + 4 gives SimNao, Pergunta and
 * default 1, the No button.
 */
#include "base/interacao.hpp"

namespace velt {

CodigoBotoes decompoeBotoes(int codigo) {
    CodigoBotoes r{};
    switch (codigo & 0x7) {
        case 1: r.botoes = ConjuntoBotoes::OkCancelar; break;
        case 2: r.botoes = ConjuntoBotoes::AbortarRepetirIgnorar; break;
        case 3: r.botoes = ConjuntoBotoes::SimNaoCancelar; break;
        case 4: r.botoes = ConjuntoBotoes::SimNao; break;
        case 5: r.botoes = ConjuntoBotoes::RepetirCancelar; break;
        default: r.botoes = ConjuntoBotoes::Ok; break;
    }
    switch (codigo & 0x70) {
        case 16: r.icone = Icone::Erro; break;
        case 32: r.icone = Icone::Pergunta; break;
        case 48: r.icone = Icone::Aviso; break;
        case 64: r.icone = Icone::Informacao; break;
        default: r.icone = Icone::Nenhum; break;
    }
    r.padrao = (codigo & 0x300) >> 8;
    r.modalSistema = (codigo & 4096) != 0;
    return r;
}

}  // namespace velt
