#include "lua_test_state.h"

#include "script/lua_class.h"
#include "script/lua_namespace.h"
#include "script/lua_ref.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace LuaBinderTestFile {

using ::testing::HasSubstr;

std::int32_t twice(std::int32_t value)
{
    return value * 2;
}

std::uint32_t asUnsigned(std::uint32_t value)
{
    return value;
}

std::int32_t low16(std::uint16_t value)
{
    return value;
}

float third(float value)
{
    return value / 3.0f;
}

double precise()
{
    return 0.1;
}

QString greet(const QString& name)
{
    return "hello " + name;
}

std::int32_t throwsLogic(std::int32_t)
{
    throw std::runtime_error("host refused");
}

struct Unregistered
{
    int x = 0;
};

Unregistered makeUnregistered()
{
    return {};
}

class Counter
{
public:
    Counter() = default;
    explicit Counter(std::int32_t start)
        : m_value(start)
    {
    }
    std::int32_t add(std::int32_t amount)
    {
        m_value += amount;
        return m_value;
    }
    std::int32_t value() const { return m_value; }
    void setValue(std::int32_t value) { m_value = value; }
    std::int32_t limit() const { return 99; }
    QString text() const { return QString::number(m_value); }
    bool equals(const Counter& other) const { return m_value == other.m_value; }

    std::int32_t step = 1;

private:
    std::int32_t m_value = 0;
};

class Shape
{
public:
    virtual ~Shape() = default;
    std::int32_t sides() const { return 0; }
};

class Square : public Shape
{
public:
    std::int32_t edge() const { return 4; }
};

std::int32_t sidesOf(const Shape& shape)
{
    return shape.sides();
}

std::int32_t edgeOf(const Square* square)
{
    return square->edge();
}

std::weak_ptr<Counter> lastShared;

std::shared_ptr<Counter> sharedCounter()
{
    auto counter = std::make_shared<Counter>(5);
    lastShared = counter;
    return counter;
}

std::int32_t valueOfShared(std::shared_ptr<Counter> counter)
{
    return counter ? counter->value() : -1;
}

class LuaBinderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Lua::Namespace::global(lua.state)
            .addFunction("twice", &twice)
            .addFunction("as_unsigned", &asUnsigned)
            .addFunction("low16", &low16)
            .addFunction("third", &third)
            .addFunction("precise", &precise)
            .addFunction("greet", &greet)
            .addFunction("throws", &throwsLogic)
            .addFunction("make_unregistered", &makeUnregistered)
            .addFunction("sides_of", &sidesOf)
            .addFunction("edge_of", &edgeOf)
            .addFunction("shared_counter", &sharedCounter)
            .addFunction("value_of_shared", &valueOfShared);
        Lua::Namespace::global(lua.state)
            .beginClass<Counter>("Counter")
            .addConstructor<std::int32_t>()
            .addFunction("add", &Counter::add)
            .addFunction("__tostring", &Counter::text)
            .addFunction("__eq", &Counter::equals)
            .addProperty("value", &Counter::value, &Counter::setValue)
            .addProperty("limit", &Counter::limit)
            .addProperty("step", &Counter::step)
            .addStaticConstant("MAX", 1000)
            .endClass()
            .beginClass<Shape>("Shape")
            .addConstructor<>()
            .addFunction("sides", &Shape::sides)
            .endClass()
            .deriveClass<Square, Shape>("Square")
            .addConstructor<>()
            .addFunction("edge", &Square::edge)
            .endClass();
    }

    std::string error(const std::string& code) { return lua.run(code); }

    LuaTestState lua;
};

TEST_F(LuaBinderTest, IntegersEnteringTheHostFitThirtyTwoBits)
{
    struct Case {
        const char* call;
        const char* expected; // the result, or a text the error contains
    };
    const Case cases[] = {
        {"twice(21)", "42"},
        {"twice(3.0)", "6"},
        {"twice('12')", "24"},
        {"twice(2147483647 // 2)", "2147483646"},
        {"twice(2147483648)", "number has no integer representation"},
        {"twice(-2147483649)", "number has no integer representation"},
        {"twice(1.5)", "number has no integer representation"},
        {"twice(0/0)", "number has no integer representation"},
        {"twice('x')", "number expected, got string"},
        {"twice()", "number expected, got no value"},
        {"as_unsigned(-1)", "4294967295"},
        {"as_unsigned(4294967295)", "4294967295"},
        {"as_unsigned(4294967296)", "number has no integer representation"},
        {"low16(65537)", "1"},
    };
    for (const Case& c : cases) {
        const std::string failure = error(std::string("return tostring(") + c.call + ")");
        if (failure.empty())
            EXPECT_EQ(lua_tostring(lua.state, 1), std::string(c.expected)) << c.call;
        else
            EXPECT_THAT(failure, HasSubstr(c.expected)) << c.call;
    }
}

TEST_F(LuaBinderTest, RealsCrossInSinglePrecision)
{
    EXPECT_TRUE(lua.truth("return precise() == 0.10000000149011612"));
    EXPECT_TRUE(lua.truth("return third(1) == 0.3333333432674408"));
    EXPECT_TRUE(lua.truth("return math.type(third(3)) == 'float'"));
    EXPECT_TRUE(lua.truth("return greet('bob') == 'hello bob' and greet(5) == 'hello 5'"));
    EXPECT_THAT(error("greet({})"), HasSubstr("string expected, got table"));
}

TEST_F(LuaBinderTest, HostFailuresBecomeLuaErrors)
{
    EXPECT_THAT(error("throws(1)"), HasSubstr("host refused"));
    EXPECT_THAT(error("make_unregistered()"), HasSubstr("The class is not registered in LuaBridge"));
    // A caught failure leaves the state usable.
    EXPECT_TRUE(lua.truth("local ok, e = pcall(throws, 1) return not ok and e:find('host refused') ~= nil"));
    EXPECT_TRUE(lua.truth("return twice(2) == 4"));
}

TEST_F(LuaBinderTest, ClassesHaveMethodsPropertiesAndMetamethods)
{
    EXPECT_TRUE(lua.truth("local c = Counter(5) c:add(3) return c.value == 8"));
    EXPECT_TRUE(lua.truth("local c = Counter(5) c.value = 11 return c.value == 11 and tostring(c) == '11'"));
    EXPECT_TRUE(lua.truth("local c = Counter(5) c.step = 3 return c.step == 3"));
    EXPECT_TRUE(lua.truth("return Counter(2) == Counter(2) and Counter(2) ~= Counter(3)"));
    EXPECT_TRUE(lua.truth("return Counter.MAX == 1000 and Counter(1).nothing == nil"));
    EXPECT_THAT(error("Counter(1).limit = 5"), HasSubstr("'limit' is read-only"));
    EXPECT_THAT(error("Counter.MAX = 5"), HasSubstr("'MAX' is read-only"));
    EXPECT_THAT(error("Counter(1).other = 5"), HasSubstr("no writable variable 'other'"));
    EXPECT_THAT(error("Counter(1.5)"), HasSubstr("number has no integer representation"));
}

TEST_F(LuaBinderTest, ScriptsCannotReachOrForgeObjects)
{
    EXPECT_TRUE(lua.truth("return getmetatable(Counter(1)) == false and getmetatable(Counter) == false"));
    // Wrong or foreign self: an error, never a cast.
    const char* const cases[] = {
        "local c = Counter(1) c.add(5, 1)",
        "local c = Counter(1) c.add(io.stdout, 1)",
        "local c = Counter(1) c.add(Shape(), 1)",
        "local c = Counter(1) c.add({}, 1)",
        "edge_of(Shape())",
        "edge_of(io.stdout)",
        "sides_of(Counter(1))",
    };
    for (const char* code : cases)
        EXPECT_THAT(error(code), HasSubstr("expected, got")) << code;
}

TEST_F(LuaBinderTest, DerivedObjectsAreTheirBase)
{
    EXPECT_TRUE(lua.truth("local s = Square() return s:edge() == 4 and s:sides() == 0"));
    EXPECT_TRUE(lua.truth("return sides_of(Square()) == 0 and edge_of(Square()) == 4"));
    EXPECT_THAT(error("edge_of(Shape())"), HasSubstr("Square expected, got userdata"));
}

TEST_F(LuaBinderTest, SharedObjectsLiveWhileEitherSideHoldsThem)
{
    EXPECT_TRUE(lua.truth("kept = shared_counter() return value_of_shared(kept) == 5 and value_of_shared(nil) == -1"));
    lua_gc(lua.state, LUA_GCCOLLECT, 0);
    EXPECT_FALSE(lastShared.expired());
    EXPECT_TRUE(lua.truth("kept = nil return true"));
    lua_gc(lua.state, LUA_GCCOLLECT, 0);
    EXPECT_TRUE(lastShared.expired());
    // A value object is not shared.
    EXPECT_THAT(error("value_of_shared(Counter(1))"), HasSubstr("object is not shared"));
}

TEST_F(LuaBinderTest, NamedTablesHoldReadOnlyConstants)
{
    const Lua::Namespace global = Lua::Namespace::global(lua.state);
    global.beginNamespace("box").addConstant("SIZE", 7).addFunction("twice", &twice).endNamespace().addConstant("PLAIN", 3);
    EXPECT_TRUE(lua.truth("return box.SIZE == 7 and box.twice(2) == 4 and PLAIN == 3"));
    EXPECT_THAT(error("box.SIZE = 8"), HasSubstr("'SIZE' is read-only"));
    EXPECT_TRUE(lua.truth("box.extra = 1 PLAIN = 4 return box.extra == 1 and PLAIN == 4 and box.SIZE == 7"));
    // Reopening reuses the table.
    global.beginNamespace("box").addConstant("OTHER", 1);
    EXPECT_TRUE(lua.truth("return box.SIZE == 7 and box.OTHER == 1"));
}

TEST_F(LuaBinderTest, MisuseOfTheBinderThrows)
{
    const Lua::Namespace global = Lua::Namespace::global(lua.state);
    lua.run("taken = 5");
    auto messageOf = [](const auto& action) {
        try {
            action();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(messageOf([&] { global.beginNamespace("taken"); }), "Unable to continue registration");
    EXPECT_EQ(messageOf([&] { global.endNamespace(); }), "endNamespace () called on global namespace");
    EXPECT_EQ(messageOf([&] { global.addProperty("p", &lua_gettop); }), "addProperty () called on global namespace");
    EXPECT_EQ(messageOf([&] { global.beginClass<Counter>("Counter").addFunction("__gc", &Counter::value); }),
        "Unable to continue registration");
    EXPECT_EQ(lua_gettop(lua.state), 0);
    EXPECT_TRUE(lua.truth("return Counter(3).value == 3"));
}

TEST_F(LuaBinderTest, HeldReferencesCallBackIntoLua)
{
    ASSERT_EQ(error("function add(a, b) return a + b end function fail() error('inside') end t = {1, 2, x = 3}"), "");
    const Lua::Ref add = Lua::Ref::global(lua.state, "add");
    ASSERT_TRUE(add.isFunction());
    Lua::Ref result;
    QString failure;
    EXPECT_TRUE(add.pcall(nullptr, [](lua_State* state) {
        lua_pushinteger(state, 2);
        lua_pushinteger(state, 40);
        return 2;
    }, &failure, &result));
    Lua::CallError callError;
    std::int32_t sum = 0;
    EXPECT_TRUE(result.get(sum, callError));
    EXPECT_EQ(sum, 42);
    EXPECT_FALSE(Lua::Ref::global(lua.state, "fail").pcall(nullptr, {}, &failure));
    EXPECT_TRUE(failure.contains("inside"));
    const Lua::Ref table = Lua::Ref::global(lua.state, "t");
    EXPECT_EQ(table.rawlen(), 2);
    int pairs = 0;
    table.forEachPair([&](const Lua::Ref&, const Lua::Ref&) { return ++pairs < 10; });
    EXPECT_EQ(pairs, 3);
    EXPECT_TRUE(table.rawget("missing").isNil());
    EXPECT_EQ(lua_gettop(lua.state), 0);
}

TEST_F(LuaBinderTest, HostCallsBackIntoLuaUnderTheCap)
{
    lua.budget.cap = lua.budget.used + 512 * 1024;
    ASSERT_EQ(error("function grow() return string.rep('x', 8 * 1024 * 1024) end"), "");
    QString failure;
    EXPECT_FALSE(Lua::Ref::global(lua.state, "grow").pcall(nullptr, {}, &failure));
    EXPECT_TRUE(failure.contains("not enough memory")) << failure.toStdString();
    EXPECT_EQ(lua.budget.hostDepth, 0);
}

} // namespace LuaBinderTestFile
