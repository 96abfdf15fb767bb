#pragma once
// Registration data and assets abroad taken from the previous year's database
// (VELT2007.mdb with its workgroup file VELT2007.mdw, same account).
#include "store/valor.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace velt {

struct Programa;
class Banco;
struct PerfilDeclaracao;

// The previous year's folder: setting VELT2007_PASTA, else "VELT2007" beside the program folder.
std::filesystem::path PastaAnoAnterior(const Programa& p);

// Holds the previous year's database between a successful look-up and FechaBaseAnterior.
class BaseAnterior {
public:
    explicit BaseAnterior(Programa& p, std::filesystem::path pasta = {});
    ~BaseAnterior();

    // The folder text when the company's registration row (with its
    // representatives row) was found; empty otherwise (the database is closed).
    std::string ProcuraCadastroAnterior(const std::string& cnpj);
    // The registration and representative columns into the new declaration and its profile.
    void CopiaCadastroAnterior(PerfilDeclaracao& nova);
    // The folder text when the company has assets abroad there; empty otherwise.
    std::string ProcuraBensAnterior(const std::string& cnpj);
    // The assets found appended to the new declaration's PJ_BENS_EXTERIOR (by column name).
    void CopiaBensAnterior(std::int64_t nova);
    // Closes the database when the text is the folder text; any other text does nothing.
    void FechaBaseAnterior(const std::string& pastaTexto);

    bool aberta() const { return static_cast<bool>(base_); }
    std::string textoPasta() const;

private:
    bool abre();
    std::int64_t chaveAnterior(const std::string& cnpj);
    // Runs `consulta` (CNPJ, key of its latest declaration) into `destino`: the
    // folder text when rows were found, else empty with the database closed.
    std::string procura(const std::string& cnpj, const char* consulta, Registros& destino);

    Programa& p_;
    std::filesystem::path pasta_;
    std::unique_ptr<Banco> base_;
    Registros cadastro_, bens_;
};

}  // namespace velt
