/*
 * Checks the login path from password to message: a password becomes a digest, the digest and the
 * controller's challenge become an answer, and the answer travels in a login message that is read
 * back. The digests are compared with fixed values, so a change in how the inputs are joined shows
 * up even if both ends change together. Further tests pin the bytes of the session, initialise and
 * user-edit messages, including what stays zero when a part is left out.
 */
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "model/output/node_key.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace LoginMessagesTestFile {

// Hex makes a failed comparison readable. The digest is binary and may contain zero bytes, hence
// the explicit size.
QByteArray hexOf(const LoginDigest& digest)
{
    return QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())).toHex();
}

// The text must give no more than 32 bytes, as the copy does not check the size of the digest. A
// shorter text leaves zeros at the end.
LoginDigest digestOf(const char* hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    LoginDigest digest{};
    std::copy(bytes.begin(), bytes.end(), digest.begin());
    return digest;
}

// Golden values computed outside this code base (SHA-256 of the documented concatenations).
TEST(LoginDigest, PasswordIsDigestedOverItsUtf8Bytes)
{
    // One accented letter is given as UTF-8 bytes and the other typed directly, so this source
    // must be saved as UTF-8. The escape ends before the s, which is not a hex digit.
    const LoginDigest digest = passwordDigest(LoginConstants::standard(), QString::fromUtf8("p\xC3\xA4sswörd"));
    EXPECT_EQ(hexOf(digest), "07e6da000f32969a7f3cc24afdd93631c6774bb9262c9480a3b49135ef516bc7");
    EXPECT_EQ(hexOf(passwordDigest(LoginConstants::standard(), QString())),
              "2fac2dfa81e4c36b30321926a200b37ca685ca1af64f8fd77f8d1ce039626039");
}

TEST(LoginDigest, ChallengeEntersAsUnsignedDecimalDigits)
{
    // The digest of the same password as in the test above, so answering from the digest and from
    // the password must agree.
    const LoginDigest digest = digestOf("07e6da000f32969a7f3cc24afdd93631c6774bb9262c9480a3b49135ef516bc7");
    // The largest 32-bit challenge catches a signed conversion, which would hash the text -1
    // instead of 4294967295.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "03f1f7dc64320c178aa16ffcd7c532e5e85fce5f4c7580aea6c512b6439f1754"},
        {4294967295u, "31faa8b4118201e4fc977249a839042429e58c2440d343b760e7ae9b1af54e54"},
        {123456, "608923cb1761272b2d63d64ca4085616ff508cea865696cd3b91f00eaefe33ac"},
    };
    for (const auto& [challenge, answer] : cases) {
        EXPECT_EQ(hexOf(loginAnswer(LoginConstants::standard(), digest, challenge)), answer) << challenge;
        EXPECT_EQ(hexOf(loginAnswerForPassword(LoginConstants::standard(), QString::fromUtf8("p\xC3\xA4sswörd"),
                                               challenge)),
                  answer);
    }
}

TEST(LoginDigest, OtherConstantsOnlyFromTwoFifteenByteTexts)
{
    // Each call pairs one text of the right length with one of the wrong length, 5 or 16 bytes, so
    // both arguments are checked.
    EXPECT_FALSE(LoginConstants::fromBytes("short", "kvr.ctl.login.b"));
    EXPECT_FALSE(LoginConstants::fromBytes("kvr.ctl.login.a", "sixteen-bytes-xx"));
    const auto other = LoginConstants::fromBytes("AAAAAAAAAAAAAAA", "BBBBBBBBBBBBBBB");
    ASSERT_TRUE(other);
    EXPECT_NE(passwordDigest(*other, "x"), passwordDigest(LoginConstants::standard(), "x"));
}

TEST(AuthMessages, LoginFormsAndTheirReaders)
{
    const LoginDigest answer = digestOf("03f1f7dc64320c178aa16ffcd7c532e5e85fce5f4c7580aea6c512b6439f1754");
    const NodeKey device(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(111)), "SN-0042");
    // The lengths add up from the parts: 13 bytes up to the kind, 28 for a user name if given, 32
    // for the answer and 18 for a device. So 13 + 32 = 45, and with both options 13 + 28 + 32 + 18
    // = 91. The answer starts at 13 or, after a name, at 41.
    struct Case
    {
        std::optional<QString> user;
        bool addressed;
        std::size_t length;
        QString readUser;
        std::size_t answerAt;
    };
    // A login without a user name is read as one by admin, so the reader has to tell the forms
    // apart.
    const Case cases[] = {
        {std::nullopt, false, 45, "admin", 13},
        {QStringLiteral("operator"), false, 73, "operator", 41},
        {std::nullopt, true, 63, "admin", 13},
        {QStringLiteral("operator"), true, 91, "operator", 41},
    };
    for (const Case& c : cases) {
        NetMessage message;
        if (c.addressed)
            buildAddressedAuthLogin(message, device, c.user, answer);
        else
            buildAuthLogin(message, c.user, answer);
        const NetMessageView view(message);
        ASSERT_EQ(view.length(), c.length);
        EXPECT_EQ(view.u8(12), 1);
        EXPECT_EQ(readCredentialUserName(view), c.readUser);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(message.data() + c.answerAt), 32).toHex(),
                  hexOf(answer));
        LoginDigest read{};
        ASSERT_TRUE(readCredentialDigest(view, read));
        EXPECT_EQ(read, answer);
        NodeKey readDevice;
        EXPECT_EQ(readCredentialDevice(view, readDevice), c.addressed);
        if (c.addressed) {
            EXPECT_EQ(readDevice, device);
            // The device is the last 18 bytes: a two-byte type, high byte first, then 16 bytes of
            // serial number.
            EXPECT_EQ(message.data()[c.length - 18], 0x00);
            EXPECT_EQ(message.data()[c.length - 17], 111);
        }
    }
}

TEST(AuthMessages, SessionMessagesOfTheControllerSide)
{
    NetMessage message;
    buildAuthentication(message, SecurityGroup::Status | SecurityGroup::Control, 0xDEADBEEF);
    // Status and Control are the bits 1 and 2, giving 3. The kind byte before them is 0 here, 1 in
    // a login and 2 in a login result.
    EXPECT_EQ(message.toByteArray(), QByteArray::fromHex("93817F5D00000015000A0000" "00" "00000003" "DEADBEEF"));
    EXPECT_EQ(readAuthKind(NetMessageView(message)), 0);
    EXPECT_EQ(readSessionKey(NetMessageView(message)), 0xDEADBEEFu);
    EXPECT_EQ(readAuthGroups(NetMessageView(message)), SecurityGroup::Status | SecurityGroup::Control);
    // This message carries no credentials, so the name is empty and not the admin that a nameless
    // login gives.
    EXPECT_EQ(readCredentialUserName(NetMessageView(message)), QString());

    buildAuthLoginResult(message, SecurityGroup::Administration);
    EXPECT_EQ(message.toByteArray(), QByteArray::fromHex("93817F5D00000011000A0000" "02" "00000004"));
    // The result ends after the groups, so there is no key to read and 0 comes back.
    EXPECT_EQ(readSessionKey(NetMessageView(message)), 0u);
}

TEST(AuthMessages, InitialiseWithAnEmptyPasswordSendsZeros)
{
    const NodeKey unknownModel(NodeKey::TypeVariant(std::in_place_index<0>, NodeKey::NoHardwareType),
                               "ABCDEFGHIJKLMNOPQRST");
    NetMessage message;
    buildAuthInitialise(message, unknownModel, "owner", initialiseDigest(LoginConstants::standard(), QString()));
    const QByteArray bytes = message.toByteArray();
    ASSERT_EQ(bytes.size(), 91);
    // With an empty password the user name is left out too, although owner was passed: its 28
    // bytes and the 32 of the digest are all zero.
    EXPECT_EQ(bytes.mid(13, 60), QByteArray(60, '\0'));
    EXPECT_EQ(bytes.mid(73, 2), QByteArray::fromHex("00FF"));
    // The 20 letters are cut to 15 so that the 16-byte field still ends in a zero.
    EXPECT_EQ(bytes.mid(75, 16), QByteArray("ABCDEFGHIJKLMNO") + '\0');

    buildAuthInitialise(message, unknownModel, "owner", initialiseDigest(LoginConstants::standard(), "pw"));
    EXPECT_EQ(readCredentialUserName(NetMessageView(message)), "owner");
    LoginDigest digest{};
    ASSERT_TRUE(readCredentialDigest(NetMessageView(message), digest));
    EXPECT_EQ(digest, passwordDigest(LoginConstants::standard(), "pw"));
}

TEST(UserDatabaseEdit, FormsAndReaders)
{
    const LoginDigest digest = passwordDigest(LoginConstants::standard(), "secret");
    NetMessage message;
    buildUserDelete(message, "gone");
    // A delete stops after the name: 12 header bytes, action, flags and 28 name bytes make 42. The
    // other edits go on with new name, groups and digest up to 106.
    EXPECT_EQ(message.size(), 42u);
    EXPECT_EQ(message.toByteArray().mid(12, 2), QByteArray::fromHex("0100"));

    buildUserChange(message, "someone", std::nullopt, SecurityGroup::Control, std::nullopt);
    QByteArray bytes = message.toByteArray();
    ASSERT_EQ(bytes.size(), 106);
    // Action 2 is a change. The flags hold just the bit for groups, and the parts not given stay
    // in place as zeros, so the offsets never shift.
    EXPECT_EQ(bytes.mid(12, 2), QByteArray::fromHex("0202"));
    EXPECT_EQ(bytes.mid(42, 28), QByteArray(28, '\0'));
    EXPECT_EQ(bytes.mid(70, 4), QByteArray::fromHex("00000002"));
    EXPECT_EQ(bytes.mid(74, 32), QByteArray(32, '\0'));

    buildUserAdd(message, QString(28, QChar('n')), SecurityGroup::Administration, digest);
    bytes = message.toByteArray();
    // An add is action 0 with all three flags set, as it carries a new name, groups and a digest.
    EXPECT_EQ(bytes.mid(12, 2), QByteArray::fromHex("0007"));
    // A 28-character name fills its field with no terminator, so the reader must stop at the
    // field's width.
    EXPECT_EQ(bytes.mid(14, 28), QByteArray(28, 'n'));
    UserEdit edit;
    ASSERT_TRUE(readUserEdit(NetMessageView(message), edit));
    EXPECT_EQ(edit.userName, QString(28, QChar('n')));
    // An add sends the same name as the new name, so both come back equal.
    EXPECT_EQ(edit.newName, QString(28, QChar('n')));
    EXPECT_EQ(edit.groups, SecurityGroups(SecurityGroup::Administration));
    EXPECT_EQ(edit.digest, digest);

    buildGuestPermissions(message, SecurityGroup::Status);
    bytes = message.toByteArray();
    EXPECT_EQ(bytes.mid(12, 2), QByteArray::fromHex("0302"));
    EXPECT_EQ(bytes.mid(14, 56), QByteArray(56, '\0'));
    // The record still holds the name and digest of the add above. The reader must clear them, or
    // the guest edit would seem to carry them.
    ASSERT_TRUE(readUserEdit(NetMessageView(message), edit));
    EXPECT_FALSE(edit.newName);
    EXPECT_FALSE(edit.digest);

    // Another type leaves the record untouched.
    buildAuthLoginResult(message, SecurityGroup::Status);
    edit.userName = "kept";
    EXPECT_FALSE(readUserEdit(NetMessageView(message), edit));
    EXPECT_EQ(edit.userName, "kept");
}

} // namespace LoginMessagesTestFile
