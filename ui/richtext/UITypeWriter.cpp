/*
 * Reveals a text over time by setting the alpha of its vertices. OnFrame turns the time since Play
 * into a glyph count, Reveal stores it and marks the text dirty, and ModifyMesh applies it when
 * the mesh is next built. The vertices are first listed by ModifyMesh, so OnFrame and Finish do
 * nothing before there has been a mesh.
 */
#include "ui/richtext/UITypeWriter.h"

#include "engine/Engine.h"
#include "ui/richtext/GlyphQuad.h"
#include "ui/text/UIText.h"

using GlyphQuad::VertexCount;

ENGINE_TYPE(UITypeWriter, Engine::MeshEffect);

void UITypeWriter::Describe(Engine::Type<UITypeWriter>& type)
{
    DescribeReporting(type);
    type.Field("playOnStart", &UITypeWriter::playOnStart)
        .Field("charsPerSecond", &UITypeWriter::charsPerSecond)
        .Field("delay", &UITypeWriter::delay)
        .Field("onText", &UITypeWriter::onText, Engine::ScriptOnly)
        .Method("Play", &UITypeWriter::Play)
        .Method("Finish", &UITypeWriter::Finish)
        .Holds(&UITypeWriter::_uiText);
}

void UITypeWriter::OnStart()
{
    _uiText = GetComponent<UIText>();
    if (playOnStart)
        Play();
}

void UITypeWriter::Play()
{
    _Timer = 0;
    _LastTextCount = 0;
    _Active = true;
    // It stays set from here on, so a text that changes while it is being revealed has its glyphs
    // listed afresh.
    _Rebuild = true;
}

void UITypeWriter::Finish()
{
    if (!_Active || !_Vtx)
        return;
    // Cleared before the report, so a script that calls Finish from there returns at once, and one
    // that calls Play starts over undisturbed.
    _Active = false;
    Reveal(static_cast<int>(_Vtx->size()) / VertexCount);
    Report(UIEVENT::UITYPEWRITER_FINNISH, nullptr);
}

void UITypeWriter::ModifyMesh(Engine::MeshBuilder& mesh)
{
    const std::span<Engine::UIVertex> vertices = mesh.Vertices();
    if (_Rebuild || !_Vtx)
        ListVertices(vertices);
    // The list is ascending, so the first index beyond a mesh that has shrunk ends the loop.
    for (int i = 0; i < std::ssize(*_Vtx) && (*_Vtx)[i] < std::ssize(vertices); ++i)
        vertices[(*_Vtx)[i]].color.a = IsRevealed(i) ? 255 : 0;
}

void UITypeWriter::OnFrame()
{
    if (!_Active || !_Vtx)
        return;
    _Timer += Engine::Time::Delta();
    // With a delay of 0.5 and 10 characters a second, a timer of 1.5 gives 10. At a rate of 0 the
    // count stays 0 and nothing appears until Finish.
    const int count = Engine::Math::ToInt((_Timer - delay) * static_cast<float>(charsPerSecond));
    if (_Timer < delay || count <= _LastTextCount)
        return;
    if (onText)
        onText(count);
    // A script that finished it from there has all of the text, not just this count.
    if (!_Active)
        return;
    Reveal(count);
    // With 8 listed vertices the last index is 7, which a count of 2 reveals. An empty list gives
    // -1, which any count reveals, so such a text finishes at its first count.
    if (IsRevealed(std::ssize(*_Vtx) - 1))
        Finish();
}

void UITypeWriter::ListVertices(std::span<const Engine::UIVertex> vertices)
{
    std::vector<int>& listed = _Vtx ? *_Vtx : _Vtx.emplace();
    listed.clear();
    const int count = static_cast<int>(vertices.size());
    for (int i = 0; i < count; ++i) {
        const auto differsFrom = [&](int other) {
            return other < 0 || other >= count || vertices[other].position != vertices[i].position;
        };
        // A vertex in the same place as a neighbour belongs to a glyph without area, which would
        // otherwise use up a step of the count without showing anything.
        if (differsFrom(i - 1) && differsFrom(i + 1))
            listed.push_back(i);
    }
}

void UITypeWriter::Reveal(int count)
{
    _LastTextCount = count;
    if (_uiText)
        _uiText->SetAllDirty();
}

bool UITypeWriter::IsRevealed(std::int64_t listedVertex) const
{
    // Widened before multiplying, as a large count times four could overflow an int.
    return listedVertex < std::int64_t{_LastTextCount} * VertexCount;
}
