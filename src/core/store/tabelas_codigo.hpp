#pragma once
// Look-ups and lists of the code tables of the registration data: states,
// municipalities of a state, street types and the legal-nature tree.
#include <string>
#include <vector>

namespace velt {

class Banco;

struct ItemCodigo {
    std::string codigo, nome;  // trimmed
};

struct GrupoNatureza {
    int id = 0;
    std::string nome;                 // the group row (code "0000")
    std::vector<ItemCodigo> naturezas;
};

bool ExisteUF(Banco& banco, const std::string& uf);
// Name of a legal nature; empty when the code does not exist.
std::string NomeNatureza(Banco& banco, const std::string& codigo);
bool ExisteMunicipio(Banco& banco, const std::string& municipio, const std::string& uf);
bool ExisteTipoLogradouro(Banco& banco, const std::string& codigo);

// Municipalities of a state by name; street types in table order.
std::vector<ItemCodigo> MunicipiosDaUF(Banco& banco, const std::string& uf);
std::vector<ItemCodigo> TiposLogradouro(Banco& banco);
// Groups in their order, each with its natures by code.
std::vector<GrupoNatureza> ArvoreNaturezas(Banco& banco);

}  // namespace velt
