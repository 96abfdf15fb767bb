#pragma once
// A catalogue entry: the message code a finding is reported with and the
// condition that raises it, over the data of one group (a row, a person, a month).
namespace velt {

template <class Dados>
struct Regra {
    const char* codigo;
    bool (*condicao)(const Dados&);
};

// Calls `relata(codigo)` for every rule whose condition holds, in catalogue order.
template <class Dados, class Catalogo, class Relata>
void AplicaRegras(const Catalogo& regras, const Dados& dados, Relata&& relata) {
    for (const Regra<Dados>& r : regras)
        if (r.condicao(dados)) relata(r.codigo);
}

}  // namespace velt
