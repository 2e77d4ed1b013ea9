#include "ui/richtext/UITextSpacing.h"

#include "engine/Engine.h"
#include "engine/ui/text/Text.h"

namespace {

/// For each character, line feeds included: by how many spacings it moves right. `alignment` is 0, 0.5 or 1.
std::vector<float> StepsOf(std::string_view text, float alignment)
{
    const std::vector<std::string> lines = Engine::Strings::Split(text, '\n');
    std::vector<float> steps;
    for (const std::string& line : lines) {
        const int length = Engine::TextGenerator::CountCharacters(line);
        // A text of one line is aligned as if it had one more character.
        const int gaps = lines.size() == 1 ? length : length - 1;
        for (int place = 0; place <= length; ++place)
            steps.push_back(static_cast<float>(place) - static_cast<float>(gaps) * alignment);
    }
    return steps;
}

} // namespace

ENGINE_TYPE(UITextSpacing, Engine::MeshEffect);

void UITextSpacing::Describe(Engine::Type<UITextSpacing>& type)
{
    type.Field("Spacing", &UITextSpacing::Spacing);
}

void UITextSpacing::ModifyMesh(Engine::MeshBuilder& mesh)
{
    const Ref<Engine::Text> text = GetComponent<Engine::Text>();
    if (!IsActive() || !text)
        return;
    const std::vector<float> steps = StepsOf(text->GetText(), Engine::AlignmentOf(text->Alignment()).x);
    for (Engine::UIVertex& vertex : mesh.Vertices())
        if (vertex.character >= 0 && vertex.character < std::ssize(steps))
            vertex.position.x += Spacing * steps[vertex.character];
}
