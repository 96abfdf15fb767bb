#pragma once
// The state cache of the view: a small database of its own beside the
// program's (ESTADO_PAINEL, one row per declaration an operation touched).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace SQLite { class Database; }

namespace velt {

struct EstadoGuardado {
    std::optional<std::int64_t> impressaoVerificacao;
    int erros = 0, avisos = 0;
    std::string dataVerificacao;
    std::string dataGravacao, arquivo;
    std::optional<std::int64_t> impressaoGravacao;
    std::string recibo, dataEntrega;
    std::string dataCopia, arquivoCopia;
};

class CachePainel {
public:
    // Opens (creating or rebuilding it when missing, unreadable or of another
    // version). Without `escrita` an absent or unreadable cache gives an empty one.
    CachePainel(const std::filesystem::path& caminhoPrograma, bool escrita);
    ~CachePainel();

    bool gravavel() const { return gravavel_; }
    // Made in this opening (the file was missing, damaged or of another version).
    bool novo() const { return novo_; }
    std::map<std::int64_t, EstadoGuardado> le();

    void verificada(std::int64_t declaracao, std::int64_t impressao, int erros, int avisos);
    void gravada(std::int64_t declaracao, std::int64_t impressao, const std::string& arquivo);
    // A file found on disk: when it was written is known, not whether it still holds the data.
    void encontrada(std::int64_t declaracao, const std::string& data, const std::string& arquivo);
    void recibo(std::int64_t declaracao, const std::string& numero, const std::string& dataEntrega);
    void copiada(std::int64_t declaracao, const std::string& arquivo);

private:
    void abre(const std::filesystem::path& arquivo, bool escrita);
    std::unique_ptr<SQLite::Database> db_;
    bool gravavel_ = false;
    bool novo_ = false;
};

// The current local time in a strftime format.
std::string Agora(const char* formato);
// The current local time as yyyy-mm-ddThh:mm:ss.
inline std::string AgoraIso() { return Agora("%Y-%m-%dT%H:%M:%S"); }

}  // namespace velt
